#include "xml/ECXMLTokenizer.h"

#include "common/Ascii.h"
#include "common/UserText.h"
#include "xml/ByteBlocks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vantreel {

namespace {

constexpr std::size_t windowCapacity = 4096;

// The buffer is followed by this many bytes beyond the marker, so that sixteen
// bytes, and the sixteen one further on, can be read from any position in it.
constexpr std::size_t blockPadding = 32;

using namespace blocks;

// The lanes of here where normalisation has work: a CR, an LF, a space
// followed by a space (next is the block one byte further on), and in a tag
// (inTag) a tab, in a text a NUL.
Lanes normalisingWork(Bytes here, Bytes next, bool inTag) {
    const unsigned char single = inTag ? '\t' : '\0';
    return ((here == '\r') | (here == '\n') | (here == single)) | ((here == ' ') & (next == ' '));
}

// Position of the first byte where normalisation has work; the size when none.
// The bytes must be followed by blockPadding readable ones, which are not looked at.
std::size_t firstToNormalise(std::string_view raw, bool inTag) {
    const unsigned char single = inTag ? '\t' : '\0';
    const char *p = raw.data();
    const std::size_t n = raw.size();
    auto work = [&](std::size_t at) {
        return normalisingWork(blockAt(p + at), blockAt(p + at + 1), inTag);
    };
    std::size_t i = 0;
    for (; i + 17 <= n; i += 16) {
        const std::size_t first = firstSet(work(i));
        if (first < 16)
            return i + first;
    }
    if (i == n)
        return n;
    // The last block: lanes from the end on, and a pair's second byte past it, do not count.
    const std::size_t left = n - i;
    const Lanes inside = laneIndex < static_cast<signed char>(left);
    const Bytes here = blockAt(p + i);
    const Lanes singles = ((here == '\r') | (here == '\n') | (here == single)) & inside;
    const Lanes pair = work(i) & ~singles & (laneIndex < static_cast<signed char>(left - 1));
    const std::size_t first = firstSet(singles | pair);
    return first < 16 ? i + first : n;
}

// A blank that the blank skipping passes: bytes 1 to 32. A NUL is text.
bool isSpaceByte(char c) {
    return c != 0 && isBlankByte(c);
}

// Stands for a NUL of a text, which is no character of a document.
constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// Stands for the size of a stream that cannot tell it.
constexpr std::size_t unknownSize = static_cast<std::size_t>(-1);

// The stream's total size; unknownSize for one that cannot seek, a pipe say.
std::size_t streamSize(std::istream &Stream) {
    const std::istream::pos_type here = Stream.tellg();
    if (here == std::istream::pos_type(-1))
        return unknownSize;
    Stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = Stream.tellg();
    Stream.clear(Stream.rdstate() & ~std::ios::failbit);
    Stream.seekg(here);
    return end == std::istream::pos_type(-1) ? unknownSize : static_cast<std::size_t>(end);
}

} // namespace

void appendRestOf(std::istream &Stream, std::string &bytes) {
    // Large blocks; a byte at a time would cost more than what reads the bytes.
    constexpr std::size_t block = 1 << 16;
    while (Stream) {
        const std::size_t held = bytes.size();
        bytes.resize(held + block);
        Stream.read(bytes.data() + held, static_cast<std::streamsize>(block));
        bytes.resize(held + static_cast<std::size_t>(Stream.gcount()));
    }
    if (Stream.bad())
        throw EReadError();
}

TXMLTokenizer::TXMLTokenizer(std::istream &Stream) : TXMLTokenizer(Stream, windowCapacity, true) {}

TXMLTokenizer::TXMLTokenizer(std::istream &Stream, std::size_t capacity, bool cutsWindows)
    : stream(Stream), BufferEnd(capacity), windowed(cutsWindows) {
    // A stream that cannot tell its size is read whole first; the first
    // refill then finds the buffer full.
    std::string whole;
    if (capacity == unknownSize) {
        appendRestOf(Stream, whole);
        BufferEnd = whole.size();
    }
    Buffer.reset(new char[BufferEnd + 1 + blockPadding]);
    std::memcpy(Buffer.get(), whole.data(), whole.size());
    DataEnd = whole.size();
    SavedChar = whole.empty() ? char(0) : whole[0];
    Buffer[0] = 0;
    std::memset(Buffer.get() + BufferEnd + 1, 0, blockPadding);
    try {
        NextToken();
    } catch (...) {
        stepBack();
        throw;
    }
}

TXMLTokenizer::~TXMLTokenizer() {
    stepBack();
}

TXMLLargeTokenizer::TXMLLargeTokenizer(std::istream &Stream)
    : TXMLTokenizer(Stream, streamSize(Stream), false) {}

void TXMLTokenizer::stepBack() noexcept {
    const std::size_t unread = DataEnd - TokenStart + tokenHeld;
    if (unread == 0)
        return;
    try {
        stream.clear(stream.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
        stream.seekg(-static_cast<std::streamoff>(unread), std::ios::cur);
    } catch (...) {
        // A stream set to throw cannot report from here; its position stays as read.
    }
}

// Moves the bytes from keep on to the buffer's start and reads the stream into
// the free space behind them. Positions before keep are gone afterwards. The
// window marker must have been taken out by the caller.
std::size_t TXMLTokenizer::readMore(std::size_t keep) {
    char *buffer = Buffer.get();
    const std::size_t kept = DataEnd - keep;
    if (keep > 0) {
        std::memmove(buffer, buffer + keep, kept);
        ScanPos -= keep;
        TokenStart = TokenStart > keep ? TokenStart - keep : 0;
    }
    DataEnd = kept;
    std::size_t got = 0;
    if (DataEnd < BufferEnd && stream.good()) {
        stream.read(buffer + DataEnd, static_cast<std::streamsize>(BufferEnd - DataEnd));
        if (stream.bad())
            throw EReadError();
        got = static_cast<std::size_t>(stream.gcount());
        DataEnd += got;
    }
    return got;
}

void TXMLTokenizer::formWindow() {
    char *buffer = Buffer.get();
    WindowEnd = DataEnd;
    if (windowed && DataEnd == BufferEnd) {
        // The last usable line feed: the buffer's first and last bytes are not examined.
        std::size_t p = BufferEnd >= 2 ? BufferEnd - 2 : 0;
        while (p >= 1 && buffer[p] != '\n')
            --p;
        if (p < 1)
            throw EParserError(VANTREEL_TEXT("Line too long"), lineCount);
        WindowEnd = p + 1;
    }
    SavedChar = buffer[WindowEnd];
    buffer[WindowEnd] = 0;
}

void TXMLTokenizer::refill() {
    Buffer[WindowEnd] = SavedChar;
    readMore(ScanPos);
    ScanPos = 0;
    formWindow();
}

void TXMLTokenizer::SkipBlanks() {
    for (;;) {
        // Blanks are the bytes 1 to 32; the window's marker stops the scan.
        const Bytes block = blockAt(Buffer.get() + ScanPos);
        const std::size_t first = firstSet((block > 32) | (block == 0));
        lineCount += countSet((block == '\n') & (laneIndex < static_cast<signed char>(first)));
        ScanPos += first;
        if (first == 16)
            continue;
        // A NUL of the data begins a text; only the marker ends the window.
        if (Buffer[ScanPos] != 0 || ScanPos != WindowEnd)
            return;
        refill();
        if (atDataEnd())
            return;
    }
}

TXMLTokenKind TXMLTokenizer::NextToken() {
    tokenHeld = 0;
    clean = false;
    // Most tokens follow the one before them at once.
    if (static_cast<unsigned char>(Buffer[ScanPos]) <= 32)
        SkipBlanks();
    TokenStart = ScanPos;
    const char c = Buffer[ScanPos];
    if (c == '<')
        scanTag();
    else if (atDataEnd())
        currentKind = xtEnd;
    else
        scanText();
    return currentKind;
}

// Position of the first '<' at or after from, or of the window's marker. A NUL of
// the data is part of the text. noneToNormalise tells whether nothing before it needs
// normalising.
std::size_t TXMLTokenizer::textStop(std::size_t from, bool &noneToNormalise) const {
    const char *p = Buffer.get() + from;
    const char *marker = Buffer.get() + WindowEnd;
    Lanes work{};
    for (;;) {
        const Bytes block = blockAt(p);
        const Lanes nul = block == 0;
        const std::size_t first = firstSet((block == '<') | nul);
        work |= normalisingWork(block, blockAt(p + 1), false) &
                (laneIndex < static_cast<signed char>(first));
        p += first;
        if (first < 16 && (*p != 0 || p == marker)) {
            noneToNormalise = firstSet(work) == 16;
            return static_cast<std::size_t>(p - Buffer.get());
        }
        if (first < 16) {
            work |= nul; // a NUL of the data, which normalisation replaces
            ++p;
        }
    }
}

// Whether a text that stopped at stop goes on: the NUL there is the window's
// marker, standing in for a byte of the data.
bool TXMLTokenizer::textGoesOn(std::size_t stop) const {
    return windowed && stop == WindowEnd && WindowEnd < DataEnd;
}

void TXMLTokenizer::scanText() {
    // A text ends at a '<', a NUL or the end of the data, never at a window's end.
    std::size_t stop = textStop(ScanPos, clean);
    if (Buffer[stop] == 0 && textGoesOn(stop)) {
        clean = false;
        stop = scanTextOnAside(stop);
    }
    std::size_t end = stop;
    while (end > TokenStart && isSpaceByte(Buffer[end - 1]))
        --end;
    if (tokenHeld > 0)
        completeTextAside(end);
    ScanPos = end;
    currentKind = xtText;
}

// Sets the part of the text read so far aside and refills the buffer behind
// it, as often as the text needs; returns where the text stops in the buffer.
std::size_t TXMLTokenizer::scanTextOnAside(std::size_t stop) {
    tokenAside.clear();
    while (textGoesOn(stop)) {
        tokenAside.append(Buffer.get() + TokenStart, stop - TokenStart);
        tokenHeld += stop - TokenStart;
        Buffer[WindowEnd] = SavedChar;
        ScanPos = stop;
        readMore(stop);
        formWindow();
        bool ignored = false; // a text set aside is looked over when it is read
        stop = textStop(0, ignored);
    }
    return stop;
}

// Joins the part of a text set aside with the rest of it, which runs from the
// buffer's start to end. When that rest is all blanks the text ends in the
// part set aside: its trailing blanks are dropped there, and their line feeds
// counted, as the blank skipping after the text would have done.
void TXMLTokenizer::completeTextAside(std::size_t end) {
    if (end == 0) {
        std::size_t size = tokenAside.size();
        while (size > 0 && isSpaceByte(tokenAside[size - 1])) {
            lineCount += tokenAside[size - 1] == '\n' ? 1 : 0;
            --size;
        }
        tokenAside.resize(size);
    }
    tokenAside.append(Buffer.get(), end);
    tokenAside.append(blockPadding, '\0');
}

// Called when the data read so far holds no end of the current tag. Returns
// false when there is nothing more to read, so the tag runs to the end of the
// data; throws when the windowed buffer is already full of this one token.
bool TXMLTokenizer::readMoreOfToken() {
    if (!windowed)
        return false;
    if (TokenStart == 0 && DataEnd == BufferEnd)
        throw EParserError(VANTREEL_TEXT("Line too long"), lineCount);
    return readMore(TokenStart) > 0;
}

// Offset from the token start just past the first terminator that begins at
// from or later, reading on as needed; the data's end when there is none.
std::size_t TXMLTokenizer::findTerminator(std::string_view terminator, std::size_t from) {
    const std::size_t tail = terminator.size() - 1; // bytes before its closing '>'
    std::size_t pos = from + tail;
    for (;;) {
        const char *token = Buffer.get() + TokenStart;
        const std::size_t size = DataEnd - TokenStart;
        while (pos < size) {
            const void *hit = std::memchr(token + pos, '>', size - pos);
            if (hit == nullptr)
                break;
            const std::size_t at = static_cast<std::size_t>(static_cast<const char *>(hit) - token);
            if (tail == 0 || std::memcmp(token + at - tail, terminator.data(), tail) == 0)
                return at + 1;
            pos = at + 1;
        }
        pos = std::max(pos, size);
        if (!readMoreOfToken())
            return DataEnd - TokenStart;
    }
}

// A declaration ends at the first '>' outside quotes and outside its bracketed
// internal subset; comments inside the subset are skipped whole.
std::size_t TXMLTokenizer::findDeclarationEnd() {
    std::size_t pos = 2;
    char quote = 0;
    int depth = 0;
    for (;;) {
        const char *token = Buffer.get() + TokenStart;
        std::size_t size = DataEnd - TokenStart;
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
                const bool readOn = size - pos < 4 && readMoreOfToken();
                const bool comment =
                    !readOn && size - pos >= 4 && std::memcmp(token + pos, "<!--", 4) == 0;
                if (comment)
                    pos = findTerminator("-->", pos + 4);
                if (readOn || comment) {
                    token = Buffer.get() + TokenStart; // reading on may have moved the token
                    size = DataEnd - TokenStart;
                    continue;
                }
            }
            ++pos;
        }
        if (!readMoreOfToken())
            return DataEnd - TokenStart;
    }
}

void TXMLTokenizer::scanTag() {
    // Tags are scanned over all bytes read, not just the window: put the byte
    // under the marker back first.
    Buffer[WindowEnd] = SavedChar;
    const std::size_t tokenStartBefore = TokenStart;
    const std::size_t dataEndBefore = DataEnd;
    if (DataEnd - TokenStart < 9 && windowed)
        readMore(TokenStart);

    const char *token = Buffer.get() + TokenStart;
    const std::size_t size = DataEnd - TokenStart;
    std::size_t length;
    const char second = size >= 2 ? token[1] : 0;
    if (second != '?' && second != '!') {
        // Most tags end within the sixteen bytes after their '<'.
        const Lanes read =
            laneIndex < static_cast<signed char>(std::min<std::size_t>(size - 1, 16));
        const Bytes inside = blockAt(token + 1);
        const std::size_t close = firstSet((inside == '>') & read);
        if (close < 16) {
            length = close + 2;
            clean = firstSet(normalisingWork(inside, blockAt(token + 2), true) &
                             (laneIndex < static_cast<signed char>(close))) == 16;
        } else {
            length = findTerminator(">", 1);
        }
        token = Buffer.get() + TokenStart;
        if (length >= 2 && token[length - 2] == '/' && token[length - 1] == '>')
            currentKind = xtEmptyTag;
        else if (length >= 2 && token[1] == '/')
            currentKind = xtEndTag;
        else
            currentKind = xtStartTag;
    } else if (startsWithIgnoringCase({token, size}, "<?")) {
        currentKind = xtInstruction;
        length = findTerminator("?>", 2);
    } else if (startsWithIgnoringCase({token, size}, "<!--")) {
        currentKind = xtComment;
        length = findTerminator("-->", 4);
    } else if (startsWithIgnoringCase({token, size}, "<![cdata[")) {
        currentKind = xtCData;
        length = findTerminator("]]>", 9);
    } else {
        currentKind = xtDeclaration;
        length = findDeclarationEnd();
    }
    ScanPos = TokenStart + length;

    // Put the marker back. When the tag ran past the window, or bytes were moved
    // or read to complete it, the window ends with the tag, and the next blank
    // skipping forms a new one.
    const bool moved = TokenStart != tokenStartBefore || DataEnd != dataEndBefore;
    if (moved || ScanPos > WindowEnd)
        WindowEnd = ScanPos;
    SavedChar = Buffer[WindowEnd];
    Buffer[WindowEnd] = 0;
}

std::string_view TXMLTokenizer::tokenView() const {
    const std::string_view raw =
        tokenHeld > 0 ? std::string_view(tokenAside.data(), tokenAside.size() - blockPadding)
                      : std::string_view(Buffer.get() + TokenStart, ScanPos - TokenStart);
    if (clean)
        return raw;
    if (currentKind == xtCData) {
        if (raw.find('\0') == std::string_view::npos)
            return raw;
        normalised.clear();
        for (const char c : raw)
            if (c == 0)
                normalised += replacementCharacter;
            else
                normalised += c;
        return normalised;
    }
    // Inside a tag every line break and tab separates, as in XML: feeds written
    // with LF line ends or tab indentation break their start tags that way.
    const bool inTag =
        currentKind == xtStartTag || currentKind == xtEmptyTag || currentKind == xtEndTag;
    const std::size_t n = raw.size();
    std::size_t i = firstToNormalise(raw, inTag);
    if (i == n)
        return raw;
    normalised.assign(raw.substr(0, i));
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
        } else if (c == 0 && !inTag) {
            normalised += replacementCharacter;
            continue;
        }
        if (c == ' ' && !normalised.empty() && normalised.back() == ' ')
            continue;
        normalised += c;
    }
    return normalised;
}

} // namespace vantreel
