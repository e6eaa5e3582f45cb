#pragma once

#include "xml/XMLErrors.h"

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace vantreel {

// Kind of the token a tokenizer stands on. Codes 1 to 4 are never produced.
enum TXMLTokenKind : unsigned char {
    xtEnd = 0,         // end of the data
    xtDeclaration = 5, // "<!" declaration such as DOCTYPE, internal subset included
    xtComment = 6,     // "<!--" ... "-->"
    xtCData = 7,       // "<![CDATA[" ... "]]>"
    xtInstruction = 8, // "<?" ... "?>": the XML declaration and every processing instruction
    xtText = 9,        // character data, from its first to its last non-blank byte
    xtStartTag = 10,   // any other tag
    xtEndTag = 11,     // a tag beginning with "</"
    xtEmptyTag = 12,   // a tag ending with "/>"
};

// Cuts the bytes of a stream into tokens through a 4096-byte buffer that is
// refilled as scanning proceeds. When the buffer is full, the scanned window
// ends just after its last line feed; a token running past that point is
// completed by refilling, so the tokens never depend on where a window ends. A
// text may be of any length; a tag, comment, CDATA section or instruction that
// cannot be completed in the buffer, or a full buffer without a line feed,
// raises EParserError "Line too long on line N". A NUL byte of a text or CDATA
// section is no end of the data: the text holds U+FFFD in its place.
// The stream is not owned; it is read forward only, and stepped back on
// destruction so that it stands at the first byte of the current token.
class TXMLTokenizer {
public:
    // Sets up the buffer and reads the first token, so TokenKind is valid at once.
    // Throws EParserError when the first window cannot be formed, EReadError when
    // the stream fails.
    explicit TXMLTokenizer(std::istream &Stream);
    virtual ~TXMLTokenizer();

    TXMLTokenizer(const TXMLTokenizer &) = delete;
    TXMLTokenizer &operator=(const TXMLTokenizer &) = delete;

    // Scans the next token and returns its kind; xtEnd again and again at the end.
    TXMLTokenKind NextToken();

    // The kind of the current token.
    [[nodiscard]] TXMLTokenKind TokenKind() const { return currentKind; }

    // The current token's text, normalised: every CR LF or LF CR pair becomes one
    // space and every run of spaces one space. A CDATA section is given as written.
    // In both, a NUL byte becomes U+FFFD in UTF-8.
    [[nodiscard]] std::string TokenText() const { return std::string(tokenView()); }

    // TokenText without a copy; valid until the next NextToken.
    [[nodiscard]] std::string_view tokenView() const;

    // Line feeds skipped between tokens so far, plus one.
    [[nodiscard]] int LineNo() const { return lineCount; }

protected:
    // A tokenizer with a buffer of capacity bytes. cutsWindows: a full buffer is cut
    // after its last line feed; otherwise the buffer is expected to take the
    // whole stream and is scanned as one window.
    TXMLTokenizer(std::istream &Stream, std::size_t capacity, bool cutsWindows);

private:
    // Whether the scan stands at the window's marker after the last refill:
    // the stream has no more bytes.
    [[nodiscard]] bool atDataEnd() const { return ScanPos == WindowEnd; }
    void SkipBlanks();
    void refill();
    std::size_t readMore(std::size_t keep);
    void formWindow();
    bool readMoreOfToken();
    std::size_t textStop(std::size_t from, bool &noneToNormalise) const;
    bool textGoesOn(std::size_t stop) const;
    void scanText();
    std::size_t scanTextOnAside(std::size_t stop);
    void completeTextAside(std::size_t end);
    void scanTag();
    std::size_t findTerminator(std::string_view terminator, std::size_t from);
    std::size_t findDeclarationEnd();
    void stepBack() noexcept;

    std::istream &stream;
    std::unique_ptr<char[]> Buffer; // capacity, a byte for the marker, and room for block reads
    std::size_t DataEnd = 0;
    std::size_t BufferEnd;
    std::size_t ScanPos = 0;
    std::size_t WindowEnd = 0;
    std::size_t TokenStart = 0;
    int lineCount = 1;
    char SavedChar = 0;
    TXMLTokenKind currentKind = xtEnd;
    bool windowed;
    // A text that ran past a window end: how many of its bytes are no longer
    // in the buffer, and the whole text, followed by NULs for block reads.
    std::size_t tokenHeld = 0;
    std::string tokenAside;
    mutable std::string normalised;
    bool clean = false; // the scan found nothing in the token to normalise
};

// Appends the rest of the stream to bytes, up to its end. Throws EReadError
// when the stream fails.
void appendRestOf(std::istream &Stream, std::string &bytes);

// A tokenizer whose buffer takes the whole stream, read at its first refill: it
// never cuts a window and never raises "Line too long". For documents with long
// lines, minified ones included.
class TXMLLargeTokenizer : public TXMLTokenizer {
public:
    // Reads the whole stream (its total size, from the current position on) and
    // the first token. A stream that cannot seek, a pipe say, is read to its end.
    explicit TXMLLargeTokenizer(std::istream &Stream);
};

} // namespace vantreel
