#include "feed/PlainText.h"

#include "common/Ascii.h"
#include "xml/ECXMLParser.h"

#include <algorithm>
#include <array>

namespace vantreel {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Elements whose start or end breaks the line in a browser.
bool endsABlock(std::string_view name) {
    static constexpr std::array<std::string_view, 29> blocks{
        "address", "article", "blockquote", "br", "dd", "div", "dl",      "dt",
        "figure",  "footer",  "h1",         "h2", "h3", "h4",  "h5",      "h6",
        "header",  "hr",      "li",         "ol", "p",  "pre", "section", "table",
        "tbody",   "td",      "th",         "tr", "ul"};
    for (std::string_view block : blocks)
        if (name == block)
            return true;
    return false;
}

// Names of HTML's elements, old and new, sorted: a tag of another name
// ("<EUR>") is text that a title happens to hold, not markup.
bool isHtmlElement(std::string_view name) {
    static constexpr std::array<std::string_view, 113> names{
        "a",        "abbr",       "acronym", "address",  "area",       "article", "aside",
        "audio",    "b",          "base",    "basefont", "bdi",        "bdo",     "big",
        "blink",    "blockquote", "body",    "br",       "button",     "canvas",  "caption",
        "center",   "cite",       "code",    "col",      "colgroup",   "data",    "dd",
        "del",      "details",    "dfn",     "dialog",   "dir",        "div",     "dl",
        "dt",       "em",         "embed",   "fieldset", "figcaption", "figure",  "font",
        "footer",   "form",       "frame",   "frameset", "h1",         "h2",      "h3",
        "h4",       "h5",         "h6",      "head",     "header",     "hr",      "html",
        "i",        "iframe",     "img",     "input",    "ins",        "kbd",     "label",
        "legend",   "li",         "link",    "main",     "map",        "mark",    "marquee",
        "menu",     "meta",       "nav",     "nobr",     "noscript",   "object",  "ol",
        "optgroup", "option",     "p",       "param",    "picture",    "pre",     "q",
        "s",        "samp",       "script",  "section",  "select",     "small",   "source",
        "span",     "strike",     "strong",  "style",    "sub",        "summary", "sup",
        "table",    "tbody",      "td",      "textarea", "tfoot",      "th",      "thead",
        "time",     "title",      "tr",      "tt",       "u",          "ul",      "var",
        "video"};
    return std::binary_search(names.begin(), names.end(), name);
}

struct Tag {
    std::string name; // lower case, without the "/" of an end tag
    bool end = false;
    std::size_t next = 0; // position after the tag
};

// Finds the first ">" from a position on. A text of many "<" and no ">" after
// them would otherwise be searched to its end once for each "<": the answer for
// one position holds for every later one up to it, so a scan that goes
// forward searches each byte once.
class CloseFinder {
public:
    explicit CloseFinder(std::string_view markup) : text(markup) {}

    std::size_t from(std::size_t at) {
        if (at < searchedFrom || (found != npos && at > found)) {
            searchedFrom = at;
            found = text.find('>', at);
        }
        return found;
    }

private:
    std::string_view text;
    std::size_t searchedFrom = npos; // where the last search began; none yet
    std::size_t found = npos;        // the first ">" from there on, or npos
};

// The tag that opens at At: "<" and an HTML element's name, a prefixed name,
// "!" or "?", up to the next ">". Nothing when "<" opens no tag there.
bool tagAt(std::string_view text, std::size_t at, CloseFinder &closes, Tag &tag) {
    if (at + 1 >= text.size())
        return false;
    const char first = text[at + 1];
    if (!isLetter(first) && first != '/' && first != '!' && first != '?')
        return false;
    if (text.substr(at, 4) == "<!--") {
        const std::size_t close = text.find("-->", at + 4);
        tag = {"!--", false, close == npos ? text.size() : close + 3};
        return true;
    }
    const std::size_t close = closes.from(at + 1);
    if (close == npos)
        return false;
    std::size_t i = at + 1;
    tag.end = text[i] == '/';
    if (tag.end)
        ++i;
    tag.name.clear();
    while (i < close && (isLetter(text[i]) || (text[i] >= '0' && text[i] <= '9')))
        tag.name += asciiLower(text[i++]);
    tag.next = close + 1;
    // A prefixed name (Word's "o:p") is markup too.
    const bool prefixed = i < close && text[i] == ':';
    return isHtmlElement(tag.name) || prefixed || first == '!' || first == '?';
}

// Position after the end tag of a script or style element, from At on.
std::size_t afterEndOf(std::string_view text, std::size_t at, std::string_view name,
                       CloseFinder &closes) {
    for (std::size_t i = text.find("</", at); i != npos; i = text.find("</", i + 2)) {
        Tag tag;
        if (tagAt(text, i, closes, tag) && tag.name == name)
            return tag.next;
    }
    return text.size();
}

// Runs of blanks and line breaks as one space, none at either end.
std::string collapsed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool blank = false;
    for (const char c : text) {
        if (isBlankByte(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace

std::string plainText(std::string_view markup) {
    std::string text;
    text.reserve(markup.size());
    CloseFinder closes(markup);
    std::size_t from = 0;
    std::size_t at = markup.find('<');
    while (at != npos) {
        Tag tag;
        if (!tagAt(markup, at, closes, tag)) {
            at = markup.find('<', at + 1);
            continue;
        }
        text += XMLDecode(markup.substr(from, at - from), TXMLEncoding::UTF8);
        from = tag.next;
        if (!tag.end && (tag.name == "script" || tag.name == "style"))
            from = afterEndOf(markup, from, tag.name, closes);
        if (endsABlock(tag.name))
            text += ' ';
        at = markup.find('<', from);
    }
    text += XMLDecode(markup.substr(from), TXMLEncoding::UTF8);
    return collapsed(text);
}

} // namespace vantreel
