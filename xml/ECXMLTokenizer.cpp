#include "xml/ECXMLTokenizer.h"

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

// Position of the first byte where normalisation has work (a CR, an LF, a
// space followed by a space, and with Tabs a tab); the size when none. Sixteen
// bytes at a time, each block compared with the block one byte on for pairs; a
// last block overlapping the one before covers the tail.
std::size_t FirstToNormalise(std::string_view Raw, bool Tabs) {
    using Block = char __attribute__((vector_size(16)));
    const char *p = Raw.data();
    const std::size_t n = Raw.size();
    const char tab = Tabs ? '\t' : '\r';
    auto hit = [&](std::size_t At) {
        Block here, next;
        std::memcpy(&here, p + At, 16);
        std::memcpy(&next, p + At + 1, 16);
        const Block found =
            (here == '\r') | (here == '\n') | (here == tab) | ((here == ' ') & (next == ' '));
        std::uint64_t halves[2];
        std::memcpy(halves, &found, 16);
        return (halves[0] | halves[1]) != 0;
    };
    std::size_t i = 0;
    if (n >= 17) {
        while (i + 17 <= n && !hit(i))
            i += 16;
        if (i + 17 > n) {
            i = n - 17;
            if (!hit(i))
                return n;
        }
    }
    for (; i < n; ++i) {
        const char c = p[i];
        if (static_cast<unsigned char>(c) > ' ')
            continue;
        if (c == '\r' || c == '\n' || c == tab || (c == ' ' && i + 1 < n && p[i + 1] == ' '))
            return i;
    }
    return n;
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
    : FStream(Stream), FBuffer(new char[Capacity + 1]), FBufferEnd(Capacity), FWindowed(Windowed) {
    FBuffer[0] = 0;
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
    const std::size_t unread = FDataEnd - FTokenStart;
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
    const char *buffer = FBuffer.get();
    for (;;) {
        const char c = buffer[FScanPos];
        if (c == 0) {
            Refill();
            buffer = FBuffer.get();
            if (buffer[FScanPos] == 0)
                return;
            continue;
        }
        if (c == '\n')
            ++FLineNo;
        else if (!IsBlank(c))
            return;
        ++FScanPos;
    }
}

TXMLTokenKind TXMLTokenizer::NextToken() {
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

void TXMLTokenizer::ScanText() {
    const char *start = FBuffer.get() + FScanPos;
    const char *limit = FBuffer.get() + FWindowEnd;
    if (const void *lt = std::memchr(start, '<', static_cast<std::size_t>(limit - start)))
        limit = static_cast<const char *>(lt);
    if (const void *nul = std::memchr(start, 0, static_cast<std::size_t>(limit - start)))
        limit = static_cast<const char *>(nul);
    while (limit > start && IsBlank(limit[-1]))
        --limit;
    FScanPos = static_cast<std::size_t>(limit - FBuffer.get());
    FTokenKind = xtText;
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
            if (std::memcmp(token + at - tail, Terminator.data(), tail) == 0)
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
            } else if (c == '<' && depth > 0 && size - pos >= 4 &&
                       std::memcmp(token + pos, "<!--", 4) == 0) {
                pos = FindTerminator("-->", pos + 4);
                token = FBuffer.get() + FTokenStart; // reading on may have moved the token
                size = FDataEnd - FTokenStart;
                continue;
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
        length = FindTerminator(">", 1);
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
    const std::string_view raw(FBuffer.get() + FTokenStart, FScanPos - FTokenStart);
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
