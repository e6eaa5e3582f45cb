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
// raises EParserError "Line too long on line N".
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
    [[nodiscard]] TXMLTokenKind TokenKind() const { return FTokenKind; }

    // The current token's text, normalised: every CR LF or LF CR pair becomes one
    // space and every run of spaces one space. A CDATA section is given as written.
    [[nodiscard]] std::string TokenText() const { return std::string(TokenView()); }

    // TokenText without a copy; valid until the next NextToken.
    [[nodiscard]] std::string_view TokenView() const;

    // Line feeds skipped between tokens so far, plus one.
    [[nodiscard]] int LineNo() const { return FLineNo; }

protected:
    // A tokenizer with a buffer of Capacity bytes. Windowed: a full buffer is cut
    // after its last line feed; otherwise the buffer is expected to take the
    // whole stream and is scanned as one window.
    TXMLTokenizer(std::istream &Stream, std::size_t Capacity, bool Windowed);

private:
    void SkipBlanks();
    void Refill();
    std::size_t ReadMore(std::size_t Keep);
    void FormWindow();
    bool ReadMoreOfToken();
    std::size_t TextStop(std::size_t From) const;
    bool TextGoesOn(std::size_t Stop) const;
    void ScanText();
    std::size_t ScanTextOnAside(std::size_t Stop);
    void CompleteTextAside(std::size_t End);
    void ScanTag();
    std::size_t FindTerminator(std::string_view Terminator, std::size_t From);
    std::size_t FindDeclarationEnd();
    void StepBack() noexcept;

    std::istream &FStream;
    std::unique_ptr<char[]> FBuffer; // capacity, a byte for the marker, and room for block reads
    std::size_t FDataEnd = 0;
    std::size_t FBufferEnd;
    std::size_t FScanPos = 0;
    std::size_t FWindowEnd = 0;
    std::size_t FTokenStart = 0;
    int FLineNo = 1;
    char FSavedChar = 0;
    TXMLTokenKind FTokenKind = xtEnd;
    bool FWindowed;
    // A text that ran past a window end: how many of its bytes are no longer
    // in the buffer, and the whole text, followed by NULs for block reads.
    std::size_t FTokenHeld = 0;
    std::string FTokenAside;
    mutable std::string FNormalised;
};

// A tokenizer whose buffer takes the whole stream, read at its first refill: it
// never cuts a window and never raises "Line too long". For documents with long
// lines, minified ones included.
class TXMLLargeTokenizer : public TXMLTokenizer {
public:
    // Reads the whole stream (its total size, from the current position on) and
    // the first token.
    explicit TXMLLargeTokenizer(std::istream &Stream);
};

} // namespace vantreel
