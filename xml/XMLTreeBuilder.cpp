// The tree builder: an item tree from a tokenizer's tokens, and the loads through it.

#include "common/Ascii.h"
#include "common/Text.h"
#include "xml/Charset.h"
#include "xml/XMLAttributeLines.h"
#include "xml/XMLEntityCoding.h"
#include "xml/XMLItem.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <utility>

namespace vantreel {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isXMLDeclaration(std::string_view S) {
    return S.size() > 5 && startsWithIgnoringCase(S, "<?xml") && (isBlankByte(S[5]) || S[5] == '?');
}

} // namespace

void TXMLItem::LoadFromTokens(TXMLTokenizer &Tokenizer) {
    Clear();
    setName("");
    TXMLEncoding encoding = TXMLEncoding::UTF8;
    XMLTreeOwner *const owner = treeOwner();
    // Tokens read as UTF-8 stay in it whatever the document declares.
    const bool asUTF8 = owner != nullptr && owner->convertsToUTF8();
    if (owner != nullptr)
        owner->documentEncodingRead(asUTF8 ? "UTF-8" : "");

    // The item tokens go to; nullptr once the loaded item has been closed, after
    // which stray texts, tags and end tags are ignored.
    TXMLItem *current = this;
    // Whether each open item's text is non-blank, the current one last: joining
    // a piece then needs no look at the text already held.
    std::vector<bool> textHeld{false};

    auto addPiece = [&](std::string_view piece, bool decode) {
        const bool held = textHeld.back();
        current->addPiece(piece, decode, encoding, held);
        if (!held)
            textHeld.back() = !isBlank(current->Text());
        current->Changed();
    };
    auto nameFromTag = [&](TXMLItem &Item, std::string_view tag) {
        const std::string_view tagName = tagNameView(tag);
        Item.setName(tagName);
        // A tag without a space has no attributes, nor an item without a list any to drop.
        // A name ends at the tag's first space, where there is one.
        const bool spaced = tag.size() > tagName.size() + 1 && tag[tagName.size() + 1] == ' ';
        if (Item.attributes != nullptr || spaced)
            ParseAttributes(tag, Item.Attributes(), encoding);
    };

    for (TXMLTokenKind kind = Tokenizer.TokenKind(); kind != xtEnd; kind = Tokenizer.NextToken()) {
        // End tags, comments and declarations are not looked into.
        const bool skipped = kind == xtEndTag || kind == xtComment || kind == xtDeclaration;
        const std::string_view s = skipped ? std::string_view() : Tokenizer.tokenView();
        switch (kind) {
        case xtInstruction:
            if (findIgnoringCase(s, "XML-STYLESHEET") != npos) {
                if (owner != nullptr) {
                    const std::size_t href = findIgnoringCase(s, "HREF=\"");
                    const std::string_view rest =
                        href != npos ? s.substr(href + 6)
                                     : s.substr(std::min<std::size_t>(5, s.size()));
                    const std::size_t quote = rest.find('"');
                    owner->styleSheetRead(quote == npos ? std::string()
                                                        : std::string(rest.substr(0, quote)));
                }
            } else if (!asUTF8 && isXMLDeclaration(s)) {
                std::string declared;
                if (declaredEncoding(s, declared)) {
                    encoding = encodingFromName(declared);
                    if (owner != nullptr)
                        owner->documentEncodingRead(std::move(declared));
                }
            }
            break;
        case xtText:
            if (current != nullptr)
                addPiece(s, true);
            break;
        case xtCData:
            if (current != nullptr)
                addPiece(s.substr(9, s.size() >= 12 && s.substr(s.size() - 3) == "]]>"
                                         ? s.size() - 12
                                         : npos),
                         false);
            break;
        case xtStartTag:
            if (current == nullptr)
                break;
            if (!isBlank(current->Name())) {
                current = &current->New();
                textHeld.push_back(false);
            }
            nameFromTag(*current, s);
            break;
        case xtEndTag:
            if (current == nullptr)
                break;
            current = current == this ? nullptr : current->parent;
            textHeld.pop_back();
            break;
        case xtEmptyTag:
            if (current != nullptr)
                nameFromTag(current->New(), s);
            break;
        default:
            break; // comments and declarations make nothing
        }
    }
}

// Joins a piece of text to the item's text: after CR LF when the text held is
// not blank, in its place otherwise.
void TXMLItem::addPiece(std::string_view piece, bool decode, TXMLEncoding encoding, bool held) {
    TXMLItemPool &tree = pool();
    if (!held)
        text.clear();
    char *out = text.reserve(tree, piece.size() + (held ? 2 : 0));
    std::size_t written = 0;
    if (held) {
        out[0] = '\r';
        out[1] = '\n';
        written = 2;
    }
    if (decode) {
        written += decodeInto(out + written, piece, encoding, false);
    } else if (!piece.empty()) {
        std::memcpy(out + written, piece.data(), piece.size());
        written += piece.size();
    }
    text.grown(tree, written);
}

void TXMLItem::load(std::istream &Stream, bool large) {
    XMLTreeOwner *const owner = treeOwner();
    if (owner != nullptr && !owner->loadBegins())
        return;
    {
        // Building the tree reports nothing: the owner reports again however
        // the load ends.
        struct Reattach {
            XMLTreeOwner *owner;
            ~Reattach() {
                if (owner != nullptr)
                    owner->loadEnds();
            }
        } reattach{owner};
        // The document in UTF-8, when it has to be converted first.
        std::string utf8;
        std::istringstream converted;
        std::istream *source = &Stream;
        if (owner != nullptr && owner->convertsToUTF8() && readAsUTF8(Stream, utf8)) {
            converted.str(std::move(utf8));
            source = &converted;
        }
        if (large) {
            TXMLLargeTokenizer tokenizer(*source);
            LoadFromTokens(tokenizer);
        } else {
            TXMLTokenizer tokenizer(*source);
            LoadFromTokens(tokenizer);
        }
        if (ownPool != nullptr)
            ownPool->trimUnused();
    }
    if (owner != nullptr)
        owner->loaded();
}

void TXMLItem::LoadFromStream(std::istream &Stream) {
    load(Stream, false);
}

void TXMLItem::LoadFromLargeStream(std::istream &Stream) {
    load(Stream, true);
}

} // namespace vantreel
