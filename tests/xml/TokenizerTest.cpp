/*
 * Checks that two tokenizers cut XML held in a string stream into the expected kinds and texts,
 * and that both agree. TXMLTokenizer reads through a 4096-byte buffer whose usable window ends at
 * a line feed, so many documents are built to put a token, a comment or a NUL at a chosen byte
 * near that edge. TXMLLargeTokenizer has no such line limit and serves as the reference for those
 * documents. The helper templates drain a tokenizer into a vector of kind and text pairs, which
 * the tests compare with literal tokens or with the other tokenizer's result.
 */
#include "xml/ECXMLTokenizer.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vantreel {
namespace {

using namespace std::string_literals;
using Tokens = std::vector<std::pair<TXMLTokenKind, std::string>>;

// The constructor already reads the first token, so the loop stores the current token before it
// calls NextToken. Calling NextToken first would lose that token. A document without tokens starts
// at xtEnd and gives an empty vector.
template <class Tokenizer> Tokens tokenize(const std::string &document) {
    std::istringstream stream(document);
    Tokenizer tokenizer(stream);
    Tokens tokens;
    while (tokenizer.TokenKind() != xtEnd) {
        tokens.emplace_back(tokenizer.TokenKind(), tokenizer.TokenText());
        tokenizer.NextToken();
    }
    return tokens;
}

// One row of a table-driven test. The input is a std::string because some rows hold NUL bytes:
// those literals need the s suffix, as a plain literal would be cut at its first NUL.
struct TokenCase {
    const char *name;
    std::string input;
    Tokens expected;
};

// Several rows fix which rule wins. "</a/>" both starts like an end tag and ends like an empty
// element, and the ending decides. "<!--/>" has no "-->", so the comment takes the rest of the
// data. A NUL becomes U+FFFD in a text or a CDATA section but stays as it is in a tag.
TEST(TXMLTokenizer, CutsDocumentsIntoTokensOfTheirKinds) {
    const TokenCase cases[] = {
        {"empty stream", "", {}},
        {"only blanks", " \r\n\t  \n", {}},
        {"declaration in capitals",
         "<?XML version=\"1.0\"?>",
         {{xtInstruction, "<?XML version=\"1.0\"?>"}}},
        {"stylesheet instruction",
         "<?xml-stylesheet href=\"a.xsl\"?>",
         {{xtInstruction, "<?xml-stylesheet href=\"a.xsl\"?>"}}},
        {"any processing instruction",
         "<?php echo 1; ?><a>",
         {{xtInstruction, "<?php echo 1; ?>"}, {xtStartTag, "<a>"}}},
        {"instruction ends at ?> only",
         "<?xml version='1.0' x='a>b'?><a/>",
         {{xtInstruction, "<?xml version='1.0' x='a>b'?>"}, {xtEmptyTag, "<a/>"}}},
        {"doctype",
         "<!DOCTYPE rss><rss>",
         {{xtDeclaration, "<!DOCTYPE rss>"}, {xtStartTag, "<rss>"}}},
        {"doctype with internal subset",
         "<!DOCTYPE r [ <!ENTITY e \"x>y\"> <!-- ] > --> ]><r/>",
         {{xtDeclaration, "<!DOCTYPE r [ <!ENTITY e \"x>y\"> <!-- ] > --> ]>"},
          {xtEmptyTag, "<r/>"}}},
        {"cdata ends at ]]>",
         "<![CDATA[a > b]]>c",
         {{xtCData, "<![CDATA[a > b]]>"}, {xtText, "c"}}},
        {"comment ends at -->", "<!-- a > b -->c", {{xtComment, "<!-- a > b -->"}, {xtText, "c"}}},
        {"comment without end runs to the end", "<!--/>", {{xtComment, "<!--/>"}}},
        {"empty-element test before end-tag test", "</a/>", {{xtEmptyTag, "</a/>"}}},
        {"element with text",
         "<a>  Hello   world  </a>",
         {{xtStartTag, "<a>"}, {xtText, "Hello world"}, {xtEndTag, "</a>"}}},
        {"empty element with attributes", "<a x=\"1\" />", {{xtEmptyTag, "<a x=\"1\" />"}}},
        {"tag cut by the end of the data",
         "<a><b href",
         {{xtStartTag, "<a>"}, {xtStartTag, "<b href"}}},
        {"a NUL of a text is U+FFFD and the data goes on",
         "<a>x\0<b>"s,
         {{xtStartTag, "<a>"}, {xtText, "x\uFFFD"}, {xtStartTag, "<b>"}}},
        {"a NUL begins a text",
         "<a>\0 \0x\0</a>"s,
         {{xtStartTag, "<a>"}, {xtText, "\uFFFD \uFFFDx\uFFFD"}, {xtEndTag, "</a>"}}},
        {"blanks around a NUL",
         "<a> \r\n\0\t </a>"s,
         {{xtStartTag, "<a>"}, {xtText, "\uFFFD"}, {xtEndTag, "</a>"}}},
        {"a NUL at the start of the data", "\0<a/>"s, {{xtText, "\uFFFD"}, {xtEmptyTag, "<a/>"}}},
        {"a NUL in a CDATA section", "<![CDATA[a\0b]]>"s, {{xtCData, "<![CDATA[a\uFFFDb]]>"}}},
        {"a NUL in a tag stays", "<a\0>x"s, {{xtStartTag, "<a\0>"s}, {xtText, "x"}}},
    };
    for (const TokenCase &c : cases) {
        // Adds the row's name to a failure message, since all rows share the same expectations.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tokenize<TXMLTokenizer>(c.input), c.expected);
        EXPECT_EQ(tokenize<TXMLLargeTokenizer>(c.input), c.expected);
    }
}

// Line break pairs turn into a blank first, then runs of blanks shrink to one. In "a\n\r\nb" the
// CR LF pair is taken, which leaves the first LF alone and gives "a\n b". Tags are stricter than
// texts: a lone LF, CR or tab becomes a blank there too, while CDATA keeps its bytes.
TEST(TXMLTokenizer, NormalisesLineBreaksAndSpacesInsideTokens) {
    const TokenCase cases[] = {
        {"CR LF between words is a blank", "first\r\nsecond", {{xtText, "first second"}}},
        {"LF CR between words is a blank", "first\n\rsecond", {{xtText, "first second"}}},
        {"a lone LF stays", "first\nsecond", {{xtText, "first\nsecond"}}},
        {"a lone CR and a tab stay", "a\rb\tc", {{xtText, "a\rb\tc"}}},
        {"indented second line", "first \r\n   second", {{xtText, "first second"}}},
        {"two line breaks", "a\r\n\r\nb", {{xtText, "a b"}}},
        {"a CR LF pair wins over LF CR", "a\n\r\nb", {{xtText, "a\n b"}}},
        {"line break in a start tag",
         "<a\r\nb=\"1\"\r\n   c=\"2\">",
         {{xtStartTag, "<a b=\"1\" c=\"2\">"}}},
        {"lone LF and tab in a start tag",
         "<item\n\trdf:about=\"x\"\n>",
         {{xtStartTag, "<item rdf:about=\"x\" >"}}},
        {"lone CR in an empty-element tag", "<a\rb=\"1\"/>", {{xtEmptyTag, "<a b=\"1\"/>"}}},
        {"cdata as written", "<![CDATA[a\r\n   b]]>", {{xtCData, "<![CDATA[a\r\n   b]]>"}}},
    };
    for (const TokenCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tokenize<TXMLTokenizer>(c.input), c.expected);
    }
}

TEST(TXMLTokenizer, CountsOnlyLineFeedsBetweenTokens) {
    std::istringstream stream("<a>\n<b>\nx\ny");
    TXMLTokenizer tokenizer(stream);
    // The first call moves past "<a>", which the constructor has read.
    while (tokenizer.NextToken() != xtEnd) {
    }
    // Counting starts at 1. The line feeds after "<a>" and "<b>" raise it to 3, and the one inside
    // the text "x\ny" is not counted.
    EXPECT_EQ(tokenizer.LineNo(), 3);
}

TEST(TXMLTokenizer, ReadsAWholeLineOfUpTo4095BytesInOneWindow) {
    // The longest line without a line feed that still passes; one byte more raises the error, as
    // the next test shows.
    const std::string line(4095, 'x');
    EXPECT_EQ(tokenize<TXMLTokenizer>(line), (Tokens{{xtText, line}}));
}

TEST(TXMLTokenizer, RaisesLineTooLongForAFullWindowWithoutALineFeed) {
    const std::string line = "\n\n" + std::string(4096, 'x');
    std::istringstream stream(line);
    try {
        // Stands inside the try block because the constructor reads the first token and can raise
        // the error itself, as the one-line stream below proves.
        TXMLTokenizer tokenizer(stream);
        while (tokenizer.NextToken() != xtEnd) {
        }
        FAIL() << "no parse error";
    } catch (const EParserError &error) {
        EXPECT_STREQ(error.what(), "Line too long on line 3");
    }
    std::istringstream oneLine(std::string(4096, 'x'));
    EXPECT_THROW(TXMLTokenizer{oneLine}, EParserError);
}

TEST(TXMLLargeTokenizer, NeverRaisesLineTooLong) {
    const std::string line = "<a>" + std::string(100000, 'x') + "</a>\r\n";
    EXPECT_EQ(
        tokenize<TXMLLargeTokenizer>(line),
        (Tokens{{xtStartTag, "<a>"}, {xtText, std::string(100000, 'x')}, {xtEndTag, "</a>"}}));
}

TEST(TXMLTokenizer, RaisesLineTooLongForATagLongerThanItsBuffer) {
    // Each line stays below 4096 bytes, so line length is not the cause here: the CDATA section as
    // a whole has over 6000 bytes and cannot fit the buffer.
    const std::string document =
        "<r>\n<![CDATA[" + std::string(3000, 'x') + "\n" + std::string(3000, 'y') + "]]>\n</r>\n";
    std::istringstream stream(document);
    TXMLTokenizer tokenizer(stream);
    // The constructor has taken "<r>", so this first call meets the CDATA section.
    EXPECT_THROW(tokenizer.NextToken(), EParserError);
    EXPECT_EQ(tokenize<TXMLLargeTokenizer>(document).size(), 3u);
}

// Places a token holding a line feed so that this line feed falls on each byte
// around the end of the first 4096-byte buffer; the window ends after the last
// line feed the buffer holds, so the token lies across the window end.
std::string acrossTheWindowEnd(std::size_t lineFeedAt, const std::string &before,
                               const std::string &after) {
    const std::string start = "<r>\n<f>";
    // Counts the bytes around the filler: 7 for the start, 5 for "</f>\n", and those of before.
    // With a 9-byte before and lineFeedAt 4090, used is 21 and the filler 4069, so the line feed
    // lands on 7 + 4069 + 5 + 9 = 4090. lineFeedAt must not be less than used, or the unsigned
    // subtraction wraps around.
    const std::size_t used = start.size() + std::string("</f>\n").size() + before.size();
    std::string document =
        start + std::string(lineFeedAt - used, 'x') + "</f>\n" + before + "\n" + after;
    // Adds 60 lines of 98 bytes, 5880 in all, so that data follows well beyond the first buffer
    // and its end is not also the end of the data.
    for (int i = 0; i < 60; ++i)
        document += "\n<g>" + std::string(90, 'y') + "</g>";
    return document + "\n</r>\n";
}

TEST(TXMLTokenizer, CompletesATagAcrossTheWindowEndAtEveryOffset) {
    for (std::size_t at = 4090; at <= 4100; ++at) {
        SCOPED_TRACE(at);
        const std::string document = acrossTheWindowEnd(at, "<t a=\"1\"\r", "b=\"2\">x</t>");
        // Guards the helper's arithmetic; with a misplaced line feed the test could pass without
        // touching the edge.
        ASSERT_EQ(document[at], '\n');
        const Tokens tokens = tokenize<TXMLTokenizer>(document);
        ASSERT_GE(tokens.size(), 8u);
        // The helper's prefix makes tokens 0 to 3: "<r>", "<f>", the filler text and "</f>". The
        // token under test is therefore number 4. Its CR LF pair must come out as one blank even
        // when the window ends right after it.
        EXPECT_EQ(tokens[4],
                  (std::pair<TXMLTokenKind, std::string>{xtStartTag, "<t a=\"1\" b=\"2\">"}));
        EXPECT_EQ(tokens[5], (std::pair<TXMLTokenKind, std::string>{xtText, "x"}));
        EXPECT_EQ(tokens, tokenize<TXMLLargeTokenizer>(document));
    }
}

// Unlike a tag, a CDATA section or comment keeps its line feed, so the expected texts contain it
// unchanged.
TEST(TXMLTokenizer, CompletesCDataAndCommentsAcrossTheWindowEndAtEveryOffset) {
    for (std::size_t at = 4090; at <= 4100; ++at) {
        SCOPED_TRACE(at);
        const std::string cdata = acrossTheWindowEnd(at, "<![CDATA[a", "b]]>");
        EXPECT_EQ(tokenize<TXMLTokenizer>(cdata)[4],
                  (std::pair<TXMLTokenKind, std::string>{xtCData, "<![CDATA[a\nb]]>"}));
        const std::string comment = acrossTheWindowEnd(at, "<!-- a", "b -->");
        EXPECT_EQ(tokenize<TXMLTokenizer>(comment)[4],
                  (std::pair<TXMLTokenKind, std::string>{xtComment, "<!-- a\nb -->"}));
    }
}

TEST(TXMLTokenizer, ReadsOnWhenACommentInADoctypeEndsWithTheBuffer) {
    // At 4096 the closing '>' is byte 4095, the last of the first buffer. The values on either
    // side put it just before that or in the next buffer.
    for (std::size_t end = 4090; end <= 4100; ++end) {
        SCOPED_TRACE(end);
        // The 2000-byte text moves the declaration to byte 2005. It can then reach the buffer end
        // while being only about 2100 bytes long, short enough to fit the buffer once it is read
        // again from its start.
        const std::string start = "<a>\n" + std::string(2000, 'p') + "\n<!DOCTYPE r [\n<!-- ";
        const std::string document =
            start + std::string(end - start.size() - 3, 'c') + "-->\n<!ENTITY e 'x'> ]>\n<r/>\n";
        ASSERT_EQ(document[end - 1], '>');
        const Tokens tokens = tokenize<TXMLTokenizer>(document);
        // Four tokens are "<a>", the text, the whole declaration and "<r/>". A declaration cut off
        // after the comment would change this count or the last token.
        ASSERT_EQ(tokens.size(), 4u);
        EXPECT_EQ(tokens[2].first, xtDeclaration);
        EXPECT_EQ(tokens[3], (std::pair<TXMLTokenKind, std::string>{xtEmptyTag, "<r/>"}));
        EXPECT_EQ(tokens, tokenize<TXMLLargeTokenizer>(document));
    }
}

TEST(TXMLTokenizer, ReadsOnWhenACommentInADoctypeStartsAtTheBufferEnd) {
    // From 4093 to 4095 the four characters "<!--" are split by the buffer end, with three, two or
    // one of them before it. At 4092 they just fit, and at 4096 they begin the next buffer.
    for (std::size_t start = 4090; start <= 4097; ++start) {
        SCOPED_TRACE(start);
        const std::string head = "<a>\n" + std::string(2000, 'p') + "\n<!DOCTYPE r [\n";
        const std::string document =
            head + std::string(start - head.size(), 'c') + "<!-- ] > -->\n]>\n<r/>\n";
        ASSERT_EQ(document.substr(start, 4), "<!--");
        const Tokens tokens = tokenize<TXMLTokenizer>(document);
        ASSERT_EQ(tokens.size(), 4u);
        EXPECT_EQ(tokens[2].first, xtDeclaration);
        // The comment contains "] >", which would close the declaration early if its split opening
        // were missed. The last 15 characters prove that the declaration runs to the real "]>".
        EXPECT_EQ(tokens[2].second.substr(tokens[2].second.size() - 15), "<!-- ] > -->\n]>");
        EXPECT_EQ(tokens, tokenize<TXMLLargeTokenizer>(document));
    }
}

// The tokens of a document and the line count after the last of them.
template <class Tokenizer> std::pair<Tokens, int> tokenizeCounting(const std::string &document) {
    std::istringstream stream(document);
    Tokenizer tokenizer(stream);
    Tokens tokens;
    while (tokenizer.TokenKind() != xtEnd) {
        tokens.emplace_back(tokenizer.TokenKind(), tokenizer.TokenText());
        tokenizer.NextToken();
    }
    return {tokens, tokenizer.LineNo()};
}

// The two parts are joined by the line feed under test and must form "<t>", one text and "</t>".
// The text is given as normalised: blank runs are shortened and blanks before the end tag removed,
// but "&am\np;" stays raw.
struct WindowEndCase {
    const char *name;
    std::string before; // ends just before the line feed placed at the offset
    std::string after;  // follows that line feed
    std::string text;   // the text token that the two make
};

TEST(TXMLTokenizer, CompletesATextAcrossTheWindowEndAtEveryOffset) {
    // The first buffer holds the bytes 0 to 4095; its window ends after the
    // last line feed from byte 1 to byte 4094.
    const WindowEndCase cases[] = {
        {"line feed", "<t>first", "second</t>", "first\nsecond"},
        {"CR LF", "<t>first\r", "second</t>", "first second"},
        {"indented line", "<t>first", "     second</t>", "first\n second"},
        {"blank lines", "<t>first\n", "\n\nsecond</t>", "first\n\n\n\nsecond"},
        {"entity cut by the window end", "<t>a &am", "p; b</t>", "a &am\np; b"},
        {"text ending at the line feed", "<t>first", "   \n  </t>", "first"},
    };
    for (const WindowEndCase &c : cases) {
        // In the plain line feed case, 4094 is the last position where the window ends inside the
        // text. At 4095 the window ends after the earlier "</f>\n" instead, and the text begins in
        // the next one.
        for (const std::size_t at : {4092u, 4093u, 4094u, 4095u, 4096u, 4097u, 4098u}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(at));
            const std::string document = acrossTheWindowEnd(at, c.before, c.after);
            ASSERT_EQ(document[at], '\n');
            const auto [tokens, lines] = tokenizeCounting<TXMLTokenizer>(document);
            ASSERT_GE(tokens.size(), 6u);
            // Four prefix tokens and "<t>" come first, which makes the text number 5.
            EXPECT_EQ(tokens[5], (std::pair<TXMLTokenKind, std::string>{xtText, c.text}));
            EXPECT_EQ(tokens[6], (std::pair<TXMLTokenKind, std::string>{xtEndTag, "</t>"}));
            EXPECT_EQ(std::make_pair(tokens, lines),
                      tokenizeCounting<TXMLLargeTokenizer>(document));
        }
    }
}

TEST(TXMLTokenizer, CompletesATextSeveralWindowsLong) {
    std::string text;
    // Makes about 9900 bytes, more than two buffers. Unlike a tag or CDATA section, a text may
    // outgrow the buffer as long as its single lines fit.
    for (int i = 0; i < 400; ++i)
        text += "line " + std::to_string(i) + " of a long text\r\n";
    const std::string document = "<r>\n<t>" + text + "</t>\n</r>\n";
    const Tokens expected = tokenize<TXMLLargeTokenizer>(document);
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(tokenize<TXMLTokenizer>(document), expected);
}

TEST(TXMLTokenizer, EndsATextBehindTheWindowEndAtTheDataEnd) {
    // The window's last line feed is byte 4094; what follows it ends the data.
    const std::string head = "<r>\n<t>" + std::string(4094 - 7 - 5, 'x') + "first\n";
    ASSERT_EQ(head.size(), 4095u);
    const TokenCase cases[] = {
        {"data ending at 4095", head, {{xtText, std::string(4082, 'x') + "first"}}},
        {"data ending at 4096", head + "s", {{xtText, std::string(4082, 'x') + "first\ns"}}},
        {"data ending at 4097", head + "se", {{xtText, std::string(4082, 'x') + "first\nse"}}},
        {"blanks up to the data's end",
         head + " \r\n",
         {{xtText, std::string(4082, 'x') + "first"}}},
    };
    for (const TokenCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The text has no end tag, so these two start tags and the text are all the tokens.
        Tokens expected = {{xtStartTag, "<r>"}, {xtStartTag, "<t>"}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        const auto windowed = tokenizeCounting<TXMLTokenizer>(c.input);
        EXPECT_EQ(windowed.first, expected);
        EXPECT_EQ(windowed, tokenizeCounting<TXMLLargeTokenizer>(c.input));
    }
}

TEST(TXMLTokenizer, ReadsOnOverANulAtEveryOffsetAroundTheWindowEnd) {
    // The first window ends after the line feed at 4080; the buffer after byte 4095.
    for (std::size_t at = 4074; at <= 4100; ++at) {
        // Replacing this byte would remove the line feed that ends the first window, and with it
        // the situation under test.
        if (at == 4080)
            continue;
        SCOPED_TRACE(at);
        const std::string head = "<r>\n<t>" + std::string(4080 - 7 - 5, 'x') + "first\n";
        std::string text = head.substr(7) + "second line of the text";
        // The text starts at byte 7 of the document, hence the shift. Offset 4074 hits the last
        // 'x', 4075 to 4079 hit "first", and later ones the second line.
        text[at - 7] = '\0';
        const std::string document = head.substr(0, 7) + text + "</t>\n<u/>\n</r>\n";
        std::string expected = text;
        // Swaps one byte for the several bytes that U+FFFD takes in UTF-8, so the expected text is
        // longer than the input.
        expected.replace(at - 7, 1, "\uFFFD");
        const auto windowed = tokenizeCounting<TXMLTokenizer>(document);
        EXPECT_EQ(windowed.first, (Tokens{{xtStartTag, "<r>"},
                                          {xtStartTag, "<t>"},
                                          {xtText, expected},
                                          {xtEndTag, "</t>"},
                                          {xtEmptyTag, "<u/>"},
                                          {xtEndTag, "</r>"}}));
        EXPECT_EQ(windowed, tokenizeCounting<TXMLLargeTokenizer>(document));
    }
}

TEST(TXMLTokenizer, StepsTheStreamBackToTheStartOfATextLongerThanItsBuffer) {
    const std::string text = "a\n" + std::string(3000, 'b') + "\n" + std::string(3000, 'c');
    std::istringstream stream("<t>\n" + text + "<u>");
    {
        TXMLTokenizer tokenizer(stream);
        ASSERT_EQ(tokenizer.NextToken(), xtText);
        EXPECT_EQ(tokenizer.TokenText(), text);
    }
    // The text begins at byte 4, after "<t>\n". At 6003 bytes it exceeds the buffer, so its start
    // has to be remembered across refills.
    EXPECT_EQ(stream.tellg(), 4);
}

TEST(TXMLTokenizer, RaisesLineTooLongForALongLineInsideAText) {
    const std::string document = "<t>\nshort line\n" + std::string(5000, 'x') + "\n</t>\n";
    std::istringstream stream(document);
    TXMLTokenizer tokenizer(stream);
    try {
        while (tokenizer.NextToken() != xtEnd) {
        }
        FAIL() << "no parse error";
    } catch (const EParserError &error) {
        EXPECT_STREQ(error.what(), "Line too long on line 2");
    }
}

TEST(TXMLTokenizer, StepsTheStreamBackToTheCurrentTokenOnDestruction) {
    std::istringstream stream("<a>  <b>  <c>");
    {
        TXMLTokenizer tokenizer(stream);
        tokenizer.NextToken();
        EXPECT_EQ(tokenizer.TokenText(), "<b>");
    }
    // "<b>" begins at byte 5. Since tellg returns -1 on a failed stream, this also shows that the
    // stream can be read again, which the second tokenizer relies on.
    EXPECT_EQ(stream.tellg(), 5);
    {
        TXMLTokenizer tokenizer(stream);
        EXPECT_EQ(tokenizer.TokenText(), "<b>");
        while (tokenizer.NextToken() != xtEnd) {
        }
    }
    // Once xtEnd is reached there is no current token to return to, so the destructor leaves the
    // stream at its end.
    EXPECT_TRUE(stream.eof());
}

} // namespace
} // namespace vantreel
