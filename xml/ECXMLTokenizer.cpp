#include "xml/ECXMLTokenizer.h"

#include "xml/ByteBlocks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vantreel {

namespace {

constexpr std::size_t WindowCapacity = 4096;

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the bytes at P (Size of them) begin with the lower-case Prefix,
// letter case ignored.
bool StartsWith(const char *P, std::size_t Size, std::string_view Prefix) {
    if (Size < Prefix.size())
        return false;
    for (std::size_t i = 0; i < Prefix.size(); ++i)
        if (Lower(P[i]) != Prefix[i])
            return false;
    return true;
}

// The buffer is followed by this many bytes beyond the marker, so that sixteen
// bytes, and the sixteen one further on, can be read from any position in it.
constexpr std::size_t BlockPadding = 32;

using namespace blocks;

// Position of the first byte where normalisation has work (a CR, an LF, a
// space followed by a space, and with Tabs a tab); the size when none. The
// bytes must be followed by BlockPadding readable ones, which are not looked at.
std::size_t FirstToNormalise(std::string_view Raw, bool Tabs) {
    const unsigned char tab = Tabs ? '\t' : '\r';
    const char *p = Raw.data();
    const std::size_t n = Raw.size();
    auto work = [&](std::size_t At) {
        const Bytes here = BlockAt(p + At);
        const Bytes next = BlockAt(p + At + 1);
        return ((here == '\r') | (here == '\n') | (here == tab)) | ((here == ' ') & (next == ' '));
    };
    std::size_t i = 0;
    for (; i + 17 <= n; i += 16) {
        const std::size_t first = FirstSet(work(i));
        if (first < 16)
            return i + first;
    }
    if (i == n)
        return n;
    // The last block: lanes from the end on, and a pair's second byte past it, do not count.
    const std::size_t left = n - i;
    const Lanes inside = LaneIndex < static_cast<signed char>(left);
    const Bytes here = BlockAt(p + i);
    const Lanes single = ((here == '\r') | (here == '\n') | (here == tab)) & inside;
    const Lanes pair = work(i) & ~single & (LaneIndex < static_cast<signed char>(left - 1));
    const std::size_t first = FirstSet(single | pair);
    return first < 16 ? i + first : n;
}

std::size_t StreamSize(std::istream &Stream) {
    const std::istream::pos_type here = Stream.tellg();
    if (here == std::istream::pos_type(-1))
        return 0;
    Stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = Stream.tellg();
    Stream.seekg(here);
    return end == std::istream::pos_type(-1) ? 0 : static_cast<std::size_t>(end);
}

} // namespace

TXMLTokenizer::TXMLTokenizer(std::istream &Stream) : TXMLTokenizer(Stream, WindowCapacity, true) {}

TXMLTokenizer::TXMLTokenizer(std::istream &Stream, std::size_t Capacity, bool Windowed)
    : FStream(Stream), FBuffer(new char[Capacity + 1 + BlockPadding]), FBufferEnd(Capacity),
      FWindowed(Windowed) {
    FBuffer[0] = 0;
    std::memset(FBuffer.get() + Capacity + 1, 0, BlockPadding);
    try {
        NextToken();
    } catch (...) {
        StepBack();
        throw;
    }
}

TXMLTokenizer::~TXMLTokenizer() {
    StepBack();
}

TXMLLargeTokenizer::TXMLLargeTokenizer(std::istream &Stream)
    : TXMLTokenizer(Stream, StreamSize(Stream), false) {}

void TXMLTokenizer::StepBack() noexcept {
    const std::size_t unread = FDataEnd - FTokenStart + FTokenHeld;
    if (unread == 0)
        return;
    try {
        FStream.clear(FStream.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
        FStream.seekg(-static_cast<std::streamoff>(unread), std::ios::cur);
    } catch (...) {
        // A stream set to throw cannot report from here; its position stays as read.
    }
}

// Moves the bytes from Keep on to the buffer's start and reads the stream into
// the free space behind them. Positions before Keep are gone afterwards. The
// window marker must have been taken out by the caller.
std::size_t TXMLTokenizer::ReadMore(std::size_t Keep) {
    char *buffer = FBuffer.get();
    const std::size_t kept = FDataEnd - Keep;
    if (Keep > 0) {
        std::memmove(buffer, buffer + Keep, kept);
        FScanPos -= Keep;
        FTokenStart = FTokenStart > Keep ? FTokenStart - Keep : 0;
    }
    FDataEnd = kept;
    std::size_t got = 0;
    if (FDataEnd < FBufferEnd && FStream.good()) {
        FStream.read(buffer + FDataEnd, static_cast<std::streamsize>(FBufferEnd - FDataEnd));
        if (FStream.bad())
            throw EReadError();
        got = static_cast<std::size_t>(FStream.gcount());
        FDataEnd += got;
    }
    return got;
}

void TXMLTokenizer::FormWindow() {
    char *buffer = FBuffer.get();
    FWindowEnd = FDataEnd;
    if (FWindowed && FDataEnd == FBufferEnd) {
        // The last usable line feed: the buffer's first and last bytes are not examined.
        std::size_t p = FBufferEnd >= 2 ? FBufferEnd - 2 : 0;
        while (p >= 1 && buffer[p] != '\n')
            --p;
        if (p < 1)
            throw EParserError("Line too long", FLineNo);
        FWindowEnd = p + 1;
    }
    FSavedChar = buffer[FWindowEnd];
    buffer[FWindowEnd] = 0;
}

void TXMLTokenizer::Refill() {
    FBuffer[FWindowEnd] = FSavedChar;
    ReadMore(FScanPos);
    FScanPos = 0;
    FormWindow();
}

void TXMLTokenizer::SkipBlanks() {
    for (;;) {
        // Blanks are the bytes 1 to 32; the window's marker stops the scan.
        const Bytes block = BlockAt(FBuffer.get() + FScanPos);
        const std::size_t first = FirstSet((block > 32) | (block == 0));
        FLineNo += CountSet((block == '\n') & (LaneIndex < static_cast<signed char>(first)));
        FScanPos += first;
        if (first == 16)
            continue;
        if (FBuffer[FScanPos] != 0)
            return;
        Refill();
        if (FBuffer[FScanPos] == 0)
            return;
    }
}

TXMLTokenKind TXMLTokenizer::NextToken() {
    FTokenHeld = 0;
    SkipBlanks();
    FTokenStart = FScanPos;
    const char c = FBuffer[FScanPos];
    if (c == '<')
        ScanTag();
    else if (c == 0)
        FTokenKind = xtEnd;
    else
        ScanText();
    return FTokenKind;
}

// Position of the first '<' or NUL from From on; the window's marker is a NUL.
std::size_t TXMLTokenizer::TextStop(std::size_t From) const {
    const char *p = FBuffer.get() + From;
    for (;;) {
        const Bytes block = BlockAt(p);
        const std::size_t first = FirstSet((block == '<') | (block == 0));
        p += first;
        if (first < 16)
            return static_cast<std::size_t>(p - FBuffer.get());
    }
}

// Whether a text that stopped at Stop goes on: the NUL there is the window's
// marker, standing in for a byte of the data that is not a NUL itself.
bool TXMLTokenizer::TextGoesOn(std::size_t Stop) const {
    return FWindowed && Stop == FWindowEnd && FWindowEnd < FDataEnd && FSavedChar != 0;
}

void TXMLTokenizer::ScanText() {
    // A text ends at a '<', a NUL or the end of the data, never at a window's end.
    std::size_t stop = TextStop(FScanPos);
    if (FBuffer[stop] == 0 && TextGoesOn(stop))
        stop = ScanTextOnAside(stop);
    std::size_t end = stop;
    while (end > FTokenStart && IsBlank(FBuffer[end - 1]))
        --end;
    if (FTokenHeld > 0)
        CompleteTextAside(end);
    FScanPos = end;
    FTokenKind = xtText;
}

// Sets the part of the text read so far aside and refills the buffer behind
// it, as often as the text needs; returns where the text stops in the buffer.
std::size_t TXMLTokenizer::ScanTextOnAside(std::size_t Stop) {
    FTokenAside.clear();
    while (TextGoesOn(Stop)) {
        FTokenAside.append(FBuffer.get() + FTokenStart, Stop - FTokenStart);
        FTokenHeld += Stop - FTokenStart;
        FBuffer[FWindowEnd] = FSavedChar;
        FScanPos = Stop;
        ReadMore(Stop);
        FormWindow();
        Stop = TextStop(0);
    }
    return Stop;
}

// Joins the part of a text set aside with the rest of it, which runs from the
// buffer's start to End. When that rest is all blanks the text ends in the
// part set aside: its trailing blanks are dropped there, and their line feeds
// counted, as the blank skipping after the text would have done.
void TXMLTokenizer::CompleteTextAside(std::size_t End) {
    if (End == 0) {
        std::size_t size = FTokenAside.size();
        while (size > 0 && IsBlank(FTokenAside[size - 1])) {
            FLineNo += FTokenAside[size - 1] == '\n' ? 1 : 0;
            --size;
        }
        FTokenAside.resize(size);
    }
    FTokenAside.append(FBuffer.get(), End);
    FTokenAside.append(BlockPadding, '\0');
}

// Called when the data read so far holds no end of the current tag. Returns
// false when there is nothing more to read, so the tag runs to the end of the
// data; throws when the windowed buffer is already full of this one token.
bool TXMLTokenizer::ReadMoreOfToken() {
    if (!FWindowed)
        return false;
    if (FTokenStart == 0 && FDataEnd == FBufferEnd)
        throw EParserError("Line too long", FLineNo);
    return ReadMore(FTokenStart) > 0;
}

// Offset from the token start just past the first Terminator that begins at
// From or later, reading on as needed; the data's end when there is none.
std::size_t TXMLTokenizer::FindTerminator(std::string_view Terminator, std::size_t From) {
    const std::size_t tail = Terminator.size() - 1; // bytes before its closing '>'
    std::size_t pos = From + tail;
    for (;;) {
        const char *token = FBuffer.get() + FTokenStart;
        const std::size_t size = FDataEnd - FTokenStart;
        while (pos < size) {
            const void *hit = std::memchr(token + pos, '>', size - pos);
            if (hit == nullptr)
                break;
            const std::size_t at = static_cast<std::size_t>(static_cast<const char *>(hit) - token);
            if (tail == 0 || std::memcmp(token + at - tail, Terminator.data(), tail) == 0)
                return at + 1;
            pos = at + 1;
        }
        pos = std::max(pos, size);
        if (!ReadMoreOfToken())
            return FDataEnd - FTokenStart;
    }
}

// A declaration ends at the first '>' outside quotes and outside its bracketed
// internal subset; comments inside the subset are skipped whole.
std::size_t TXMLTokenizer::FindDeclarationEnd() {
    std::size_t pos = 2;
    char quote = 0;
    int depth = 0;
    for (;;) {
        const char *token = FBuffer.get() + FTokenStart;
        std::size_t size = FDataEnd - FTokenStart;
        while (pos < size) {
            const char c = token[pos];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                depth = std::max(depth - 1, 0);
            } else if (c == '>' && depth == 0) {
                return pos + 1;
            } else if (c == '<' && depth > 0) {
                // Whether a comment starts here may depend on bytes not read yet.
                const bool readOn = size - pos < 4 && ReadMoreOfToken();
                const bool comment =
                    !readOn && size - pos >= 4 && std::memcmp(token + pos, "<!--", 4) == 0;
                if (comment)
                    pos = FindTerminator("-->", pos + 4);
                if (readOn || comment) {
                    token = FBuffer.get() + FTokenStart; // reading on may have moved the token
                    size = FDataEnd - FTokenStart;
                    continue;
                }
            }
            ++pos;
        }
        if (!ReadMoreOfToken())
            return FDataEnd - FTokenStart;
    }
}

void TXMLTokenizer::ScanTag() {
    // Tags are scanned over all bytes read, not just the window: put the byte
    // under the marker back first.
    FBuffer[FWindowEnd] = FSavedChar;
    const std::size_t tokenStartBefore = FTokenStart;
    const std::size_t dataEndBefore = FDataEnd;
    if (FDataEnd - FTokenStart < 9 && FWindowed)
        ReadMore(FTokenStart);

    const char *token = FBuffer.get() + FTokenStart;
    const std::size_t size = FDataEnd - FTokenStart;
    std::size_t length;
    const char second = size >= 2 ? token[1] : 0;
    if (second != '?' && second != '!') {
        // Most tags end within the sixteen bytes after their '<'.
        const Lanes read =
            LaneIndex < static_cast<signed char>(std::min<std::size_t>(size - 1, 16));
        const std::size_t close = FirstSet((BlockAt(token + 1) == '>') & read);
        length = close < 16 ? close + 2 : FindTerminator(">", 1);
        token = FBuffer.get() + FTokenStart;
        if (length >= 2 && token[length - 2] == '/' && token[length - 1] == '>')
            FTokenKind = xtEmptyTag;
        else if (length >= 2 && token[1] == '/')
            FTokenKind = xtEndTag;
        else
            FTokenKind = xtStartTag;
    } else if (StartsWith(token, size, "<?")) {
        FTokenKind = xtInstruction;
        length = FindTerminator("?>", 2);
    } else if (StartsWith(token, size, "<!--")) {
        FTokenKind = xtComment;
        length = FindTerminator("-->", 4);
    } else if (StartsWith(token, size, "<![cdata[")) {
        FTokenKind = xtCData;
        length = FindTerminator("]]>", 9);
    } else {
        FTokenKind = xtDeclaration;
        length = FindDeclarationEnd();
    }
    FScanPos = FTokenStart + length;

    // Put the marker back. When the tag ran past the window, or bytes were moved
    // or read to complete it, the window ends with the tag, and the next blank
    // skipping forms a new one.
    const bool moved = FTokenStart != tokenStartBefore || FDataEnd != dataEndBefore;
    if (moved || FScanPos > FWindowEnd)
        FWindowEnd = FScanPos;
    FSavedChar = FBuffer[FWindowEnd];
    FBuffer[FWindowEnd] = 0;
}

std::string_view TXMLTokenizer::TokenView() const {
    const std::string_view raw =
        FTokenHeld > 0 ? std::string_view(FTokenAside.data(), FTokenAside.size() - BlockPadding)
                       : std::string_view(FBuffer.get() + FTokenStart, FScanPos - FTokenStart);
    if (FTokenKind == xtCData)
        return raw;
    // Inside a tag every line break and tab separates, as in XML: feeds written
    // with LF line ends or tab indentation break their start tags that way.
    const bool inTag =
        FTokenKind == xtStartTag || FTokenKind == xtEmptyTag || FTokenKind == xtEndTag;
    const std::size_t n = raw.size();
    std::size_t i = FirstToNormalise(raw, inTag);
    if (i == n)
        return raw;
    FNormalised.assign(raw.substr(0, i));
    for (; i < n; ++i) {
        char c = raw[i];
        const bool hasNext = i + 1 < n;
        if (c == '\r' && hasNext && raw[i + 1] == '\n') {
            c = ' ';
            ++i;
        } else if (c == '\n' && hasNext && raw[i + 1] == '\r' &&
                   !(i + 2 < n && raw[i + 2] == '\n')) {
            // A CR that starts a CR LF pair belongs to that pair.
            c = ' ';
            ++i;
        } else if (inTag && (c == '\n' || c == '\r' || c == '\t')) {
            c = ' ';
        }
        if (c == ' ' && !FNormalised.empty() && FNormalised.back() == ' ')
            continue;
        FNormalised += c;
    }
    return FNormalised;
}

} // namespace vantreel
