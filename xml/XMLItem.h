#pragma once

// The item tree: one element of a document with its subtree, how a tree is
// built from tokens, and what it tells the parser it belongs to.

#include "xml/Charset.h"
#include "xml/ECXMLTokenizer.h"
#include "xml/XMLAttributes.h"
#include "xml/XMLItemPool.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace vantreel {

class TECXMLParser;
class TXMLItem;

// What a tree's loads ask of the parser the tree belongs to and tell it. The
// parser implements it; a load reaches the parser's state through nothing else.
class XMLTreeOwner {
public:
    // Whether a load first reads the document into UTF-8.
    [[nodiscard]] virtual bool convertsToUTF8() const = 0;
    // A load through a tokenizer begins: false when BeforeLoad vetoes it;
    // otherwise changes of items go unreported until loadEnds.
    [[nodiscard]] virtual bool loadBegins() = 0;
    // The load has ended, however it did: changes are reported again.
    virtual void loadEnds() noexcept = 0;
    // The load has succeeded: OnLoaded.
    virtual void loaded() = 0;
    // The encoding the document is in, as its declaration names it; empty when
    // it names none.
    virtual void documentEncodingRead(std::string encoding) = 0;
    // The address the document's last stylesheet instruction names.
    virtual void styleSheetRead(std::string address) = 0;

protected:
    ~XMLTreeOwner() = default;
};

// One element of a document: its name (prefix included), its character data
// (entities decoded, several pieces joined with CR LF), its attributes and its
// children in document order. A parent owns its children; the tree's root is
// owned by its parser.
class TXMLItem {
public:
    // An empty item belonging to no parser.
    TXMLItem();
    // Destroys the whole subtree, without recursion over its depth. Does not
    // remove the item from a parent: items die through Delete, Clear or the parser.
    ~TXMLItem();

    TXMLItem(const TXMLItem &) = delete;
    TXMLItem &operator=(const TXMLItem &) = delete;

    // Deletes all children, empties the attributes, name and text; reports nothing.
    void Clear();
    // Appends a new child belonging to this item's parser and reports a change
    // of this item.
    TXMLItem &New();
    // Destroys the child at Index with its subtree and reports a change of this item.
    // Throws EListError for an index out of range.
    void Delete(int Index);
    // Moves the child Item to NewIndex; reports nothing. Throws EListError with
    // -1 when Item is not a child, with NewIndex when that is out of range.
    void Move(TXMLItem &Item, int NewIndex);
    // Position of Item among the children, -1 when it is not one of them.
    [[nodiscard]] int IndexOf(const TXMLItem &Item) const;
    // First index from StartIndex on whose child has this name, letter case
    // ignored; -1 when none. Throws EListError for a negative StartIndex.
    [[nodiscard]] int IndexOfName(std::string_view Name, int StartIndex) const;

    // Number of children.
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children.size()); }
    // The child at the 0-based Index. Throws EListError for an index out of range.
    [[nodiscard]] TXMLItem &Children(int Index) const;
    // The first child with this name (letter case ignored); when there is none, a
    // new empty child of that name is appended and returned. Never fails.
    TXMLItem &ChildByName(std::string_view Name);

    // The element name as written in the tag. Names and texts live in the
    // tree's pool: a view of one stays valid until the item is given another,
    // is cleared or destroyed, or its tree is cleared or loaded again.
    [[nodiscard]] std::string_view Name() const { return name.view(); }
    // Sets the name and reports a change of this item.
    void setName(std::string_view value);
    // The character data, decoded.
    [[nodiscard]] std::string_view Text() const { return text.view(); }
    // Sets the text and reports a change of this item.
    void setText(std::string_view value);
    // The attribute lines; changing them reports nothing.
    [[nodiscard]] TXMLAttributes &Attributes();
    [[nodiscard]] const TXMLAttributes &Attributes() const;
    // The item whose children hold this one; nullptr for a root.
    [[nodiscard]] TXMLItem *Parent() const { return parent; }
    // The parser the tree belongs to; nullptr for a free item.
    [[nodiscard]] TECXMLParser *Parser() const { return parser; }
    // Gives this item and every descendant to the parser.
    void setParser(TECXMLParser *value);
    // Whether changes of this item are reported to the parser's XMLItemChanged.
    [[nodiscard]] bool NotifyEnabled() const { return notifyEnabled; }
    void setNotifyEnabled(bool value) { notifyEnabled = value; }
    // Where this item stands among its parent's text: the length the parent's
    // Text had when the item was added, so a reader can interleave an
    // element's text pieces and its children in document order.
    [[nodiscard]] std::size_t textPosition() const { return positionInParentText; }
    // Layout of AsString: True puts every tag and text on a line of its own.
    [[nodiscard]] bool CrLfInAsString() const { return crLfInAsString; }
    void setCrLfInAsString(bool value) { crLfInAsString = value; }

    // Builds this item's tree from the tokenizer's tokens (from its current one
    // to the end). The item itself takes the document element.
    void LoadFromTokens(TXMLTokenizer &Tokenizer);
    // Loads through a windowed tokenizer, with the parser's events: BeforeLoad
    // may veto, XMLItemChanged is silent meanwhile, OnLoaded follows success.
    void LoadFromStream(std::istream &Stream);
    // The same through a tokenizer that takes the whole stream at once.
    void LoadFromLargeStream(std::istream &Stream);

    // The XML text of the item and its subtree, starting at Indent spaces, in
    // this item's layout, which it passes on to every descendant.
    [[nodiscard]] std::string AsString(int Indent);
    // The inside of the item's start tag: its name and its attributes.
    [[nodiscard]] std::string TagWithAttributes() const;

private:
    // Every item below a root, and every name, text, child list and attribute
    // list of the tree, the root's own included, lives in the pool that the
    // root makes when it first needs one and frees with itself. A parent still
    // owns its children: it ends their lives and gives their room back, or,
    // when it is the root, has the whole pool start over without visiting them.
    void Changed();
    [[nodiscard]] XMLTreeOwner *treeOwner() const;
    void load(std::istream &Stream, bool large);
    TXMLItemPool &pool();
    void destroyChildren();
    void addPiece(std::string_view piece, bool decode, TXMLEncoding encoding, bool held);

    PooledText text;
    PooledText name;
    ChildList children;
    TXMLAttributes *attributes = nullptr;  // made when first asked for
    std::unique_ptr<TXMLItemPool> ownPool; // a root's pool; outlives the children below
    TXMLItemPool *treePool = nullptr;      // the pool of the tree, once it has one
    TXMLItem *parent = nullptr;
    TECXMLParser *parser = nullptr;
    bool notifyEnabled = true;
    bool crLfInAsString = true;
    std::uint32_t positionInParentText = 0; // fits beside the flags; texts stay far below 4 GB
};

} // namespace vantreel
