// The plain text the list shows for a feed's titles and descriptions.
#include "feed/PlainText.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

// Block tags and line breaks part words by one blank while inline tags vanish, so two paragraphs
// give "one two" but a bold E before UR gives EUR. Runs of blanks shrink to one and the ends are
// trimmed, yet the no-break space from an entity stays. A name that is no HTML element, such as
// Eur in angle brackets, is kept as text. Entities are decoded once, and the angle brackets they
// yield are not read as tags again.
TEST(PlainText, MarkupToTextTable) {
    const std::pair<const char *, const char *> cases[] = {
        {"plain words", "plain words"},
        {"<p>Example</p>", "Example"},
        {"Foo <em>bar</em> baz", "Foo bar baz"},
        {"<b>E</b>UR/<i>USD</i>", "EUR/USD"},
        {"<p>one</p><p>two</p>", "one two"},
        {"one<br>two<br/>three<BR />four", "one two three four"},
        {"<ul><li>a</li><li>b</li></ul>", "a b"},
        {"<div\nclass=\"x\">in</div>after", "in after"},
        {"  many \r\n\t blanks  ", "many blanks"},
        {"AT&amp;T &lt;tag&gt; &quot;q&quot; &apos;a&apos;", "AT&T <tag> \"q\" 'a'"},
        {"&#8217; &#x2013; &eacute; &euro; &nbsp;x",
         "\xE2\x80\x99 \xE2\x80\x93 \xC3\xA9 \xE2\x82\xAC \xC2\xA0x"},
        {"&unknown; & alone", "&unknown; & alone"},
        {"a < b > c", "a < b > c"},
        {"1 <3 2", "1 <3 2"},
        {"open <b tag never closed", "open <b tag never closed"},
        {"&lt;EUR&gt; <Eur/> </usd>", "<EUR> <Eur/> </usd>"},
        {"<o:p>Word</o:p> <FONT face=x>old</FONT>", "Word old"},
        {"x<!-- hidden <b>c</b> -->y", "xy"},
        {"x<!-- unclosed", "x"},
        {"<script>alert('<p>')</script>shown<style>p{}</style>", "shown"},
        {"<SCRIPT>x</Script>after", "after"},
        {"<![CDATA[raw]]>", ""},
        {"<?pi x?>t", "t"},
        {"&lt;p&gt;escaped twice&lt;/p&gt;", "<p>escaped twice</p>"},
        {"", ""},
    };
    for (const auto &[markup, text] : cases) {
        SCOPED_TRACE(markup);
        EXPECT_EQ(plainText(markup), text);
    }
}

} // namespace
} // namespace vantreel
