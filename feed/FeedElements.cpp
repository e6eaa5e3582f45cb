#include "feed/FeedElements.h"

#include "common/Ascii.h"
#include "common/Text.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace vantreel {

namespace {

constexpr std::string_view rss090Namespace = "http://my.netscape.com/rdf/simple/0.9/";
constexpr std::string_view rss10Namespace = "http://purl.org/rss/1.0/";
constexpr std::string_view atom03Namespace = "http://purl.org/atom/ns#";
constexpr std::string_view atom10Namespace = "http://www.w3.org/2005/Atom";
constexpr std::string_view dcElementsNamespace = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view dcTermsNamespace = "http://purl.org/dc/terms/";

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> values) {
    for (std::string_view candidate : values)
        if (value == candidate)
            return true;
    return false;
}

// The namespace a prefix means, by the prefix's usual binding, for documents
// that use it without binding it.
std::string_view conventionalNamespace(std::string_view prefix) {
    struct Binding {
        std::string_view prefix;
        std::string_view uri;
    };
    static constexpr std::array<Binding, 4> bindings{{{"dc", dcElementsNamespace},
                                                      {"dcterms", dcTermsNamespace},
                                                      {"atom", atom10Namespace},
                                                      {"rss", rss10Namespace}}};
    for (const Binding &binding : bindings)
        if (binding.prefix == prefix)
            return binding.uri;
    return {};
}

// The namespace bound to the prefix (the default one for an empty prefix) on
// the element or its nearest ancestor that binds it.
std::string namespaceOf(const TXMLItem &element, std::string_view prefix) {
    const std::string attribute =
        prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    // Presence decides, not the value: an inner xmlns="" ends the climb with an empty namespace
    // and hides any outer declaration. The conventional bindings count only after the root has
    // been passed.
    for (const TXMLItem *item = &element; item != nullptr; item = item->Parent())
        if (item->Attributes().IndexOfName(attribute) >= 0)
            return attributeValue(*item, attribute);
    return std::string(conventionalNamespace(prefix));
}

bool inVocabulary(std::string_view uri, Vocabulary vocabulary) {
    switch (vocabulary) {
    case Vocabulary::Rss:
        return isOneOf(uri, {rss090Namespace, rss10Namespace});
    case Vocabulary::Atom:
        return isOneOf(uri, {atom03Namespace, atom10Namespace});
    case Vocabulary::DublinCore:
        return isOneOf(uri, {dcElementsNamespace, dcTermsNamespace});
    }
    return false;
}

} // namespace

bool isElement(const TXMLItem &element, Vocabulary vocabulary, std::string_view localName) {
    // The local name is the name's end: compared first, as most names differ there.
    const std::string_view name = element.Name();
    // Keeps the unsigned subtraction below from wrapping.
    if (name.size() < localName.size())
        return false;
    const std::size_t localStart = name.size() - localName.size();
    const std::string_view local = name.substr(localStart);
    if (vocabulary == Vocabulary::Rss ? !equalsIgnoringCase(local, localName) : local != localName)
        return false;
    if (localStart == 0)
        return vocabulary != Vocabulary::DublinCore ||
               inVocabulary(namespaceOf(element, {}), vocabulary);
    // For "dc:title" against "title" localStart is 3, so the prefix is "dc" and name[2] must be
    // the colon. "subtitle" also gives 3, but its name[2] is 'b', so it is refused, as are
    // ":title" and "a:b:title".
    const std::string_view prefix = name.substr(0, localStart - 1);
    if (name[localStart - 1] != ':' || prefix.empty() || prefix.find(':') != std::string_view::npos)
        return false;
    return inVocabulary(namespaceOf(element, prefix), vocabulary);
}

const TXMLItem *childElement(const TXMLItem &parent, Vocabulary vocabulary,
                             std::string_view localName) {
    for (int index = 0; index < parent.ChildCount(); ++index) {
        const TXMLItem &child = parent.Children(index);
        if (isElement(child, vocabulary, localName))
            return &child;
    }
    return nullptr;
}

std::string attributeValue(const TXMLItem &element, std::string_view name) {
    std::string value = element.Attributes().values(name);
    // Only a matching pair comes off, and only once. A lone quote is its own front and back;
    // without the size test, size() - 2 would wrap.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string wholeText(const TXMLItem &element) {
    if (element.ChildCount() == 0)
        return std::string(element.Text()); // nearly every element of a feed
    std::string text;
    const auto append = [&text](std::string_view piece) {
        // The reader's joints stand at the edges of the pieces between children.
        while (piece.starts_with("\r\n"))
            piece.remove_prefix(2);
        while (piece.ends_with("\r\n"))
            piece.remove_suffix(2);
        // Blank pieces are dropped before the joint is added, so indentation between children
        // leaves no empty lines.
        if (isBlank(piece))
            return;
        if (!text.empty())
            text += "\r\n";
        text += piece;
    };
    // The open elements, innermost last: the next child to visit and how much
    // of the element's own text has been taken.
    struct Open {
        const TXMLItem *item;
        int next;
        std::size_t from;
    };
    std::vector<Open> open{{&element, 0, 0}};
    while (!open.empty()) {
        Open &top = open.back();
        const std::string_view own = top.item->Text();
        // No children are left: take the text after the last one, then the parent resumes from its
        // own next and from.
        if (top.next == top.item->ChildCount()) {
            append(own.substr(top.from));
            open.pop_back();
            continue;
        }
        const TXMLItem &child = top.item->Children(top.next++);
        // The clamp keeps slices in order and inside the text whatever position the child reports;
        // from never passes own.size(), as clamp requires. With "Foo\r\nbaz" and a child "bar" at
        // 3, the pieces are "Foo", "bar" and "\r\nbaz", whose leading joint append strips.
        const std::size_t at = std::clamp(child.textPosition(), top.from, own.size());
        append(own.substr(top.from, at - top.from));
        top.from = at;
        // This may reallocate the vector and leave top dangling, so next and from are updated
        // before it.
        open.push_back({&child, 0, 0});
    }
    return text;
}

namespace {

// The length of the padding that the text begins with (atEnd: ends with) if it begins with
// a blank or a no-break space, else 0.
std::size_t linkPaddingAt(std::string_view text, bool atEnd) {
    if (text.empty())
        return 0;
    if (static_cast<unsigned char>(atEnd ? text.back() : text.front()) <= 32)
        return 1;
    for (const std::string_view space : {"\xc2\xa0", "\xe2\x80\x87", "\xe2\x80\xaf"})
        if (atEnd ? text.ends_with(space) : text.starts_with(space))
            return space.size();
    return 0;
}

} // namespace

std::string_view trimmedLink(std::string_view link) {
    while (const std::size_t padding = linkPaddingAt(link, false))
        link.remove_prefix(padding);
    while (const std::size_t padding = linkPaddingAt(link, true))
        link.remove_suffix(padding);
    return link;
}

} // namespace vantreel
