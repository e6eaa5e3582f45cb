#pragma once

#include "xml/Charset.h"
#include "xml/ECXMLTokenizer.h"
#include "xml/XMLErrors.h"
#include "xml/XMLItemPool.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

class TECXMLParser;

// The attributes of an element: one line per attribute, its name, "=" and its
// value; lines without "=" may stand among them. Unsorted; names are found
// without regard to letter case.
class TXMLAttributes {
public:
    // Number of lines.
    [[nodiscard]] int count() const { return static_cast<int>(attributeLines.size()); }

    // The line at Index as stored. Throws EListError when Index is out of range.
    [[nodiscard]] const std::string &strings(int Index) const;

    // The part of the line at Index before its first "="; empty without one.
    [[nodiscard]] std::string_view names(int Index) const;

    // The value after the "=" of the first line with that name; empty when none.
    [[nodiscard]] std::string values(std::string_view Name) const;

    // Index of the first line with that name, -1 when none. A line without "="
    // has no name.
    [[nodiscard]] int IndexOfName(std::string_view Name) const;

    // Appends a line as given.
    void add(std::string Line) { attributeLines.push_back(std::move(Line)); }

    // Removes every line.
    void Clear() { attributeLines.clear(); }

    // All lines in order.
    [[nodiscard]] const std::vector<std::string> &lines() const { return attributeLines; }

private:
    friend void ParseAttributes(std::string_view, TXMLAttributes &, TXMLEncoding);
    std::vector<std::string> attributeLines;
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
    void setName(std::string_view Value);
    // The character data, decoded.
    [[nodiscard]] std::string_view Text() const { return text.view(); }
    // Sets the text and reports a change of this item.
    void setText(std::string_view Value);
    // The attribute lines; changing them reports nothing.
    [[nodiscard]] TXMLAttributes &Attributes();
    [[nodiscard]] const TXMLAttributes &Attributes() const;
    // The item whose children hold this one; nullptr for a root.
    [[nodiscard]] TXMLItem *Parent() const { return parent; }
    // The parser the tree belongs to; nullptr for a free item.
    [[nodiscard]] TECXMLParser *Parser() const { return parser; }
    // Gives this item and every descendant to the parser.
    void setParser(TECXMLParser *Value);
    // Whether changes of this item are reported to the parser's XMLItemChanged.
    [[nodiscard]] bool NotifyEnabled() const { return notifyEnabled; }
    void setNotifyEnabled(bool Value) { notifyEnabled = Value; }
    // Where this item stands among its parent's text: the length the parent's
    // Text had when the item was added, so a reader can interleave an
    // element's text pieces and its children in document order.
    [[nodiscard]] std::size_t textPosition() const { return positionInParentText; }
    // Layout of AsString: True puts every tag and text on a line of its own.
    [[nodiscard]] bool CrLfInAsString() const { return crLfInAsString; }
    void setCrLfInAsString(bool Value) { crLfInAsString = Value; }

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
    void load(std::istream &Stream, bool Large);
    TXMLItemPool &pool();
    void destroyChildren();
    void addPiece(std::string_view Piece, bool Decode, TXMLEncoding Encoding, bool Held);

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

// The element name in a tag's text: what follows "<" up to the first space, or
// up to the first "/" when there is no space, or up to the last byte.
[[nodiscard]] std::string TagName(std::string_view TagText);

// Replaces List with the attributes of the tag: split at spaces outside double
// quotes, one pair of double quotes taken off values longer than two
// characters, values decoded by XMLDecode into the document's Encoding, lines
// with empty values dropped. Of lines that share a name (letter case ignored)
// the first keeps its value, read once, under the last one's spelling of the
// name; the later ones stay as written.
void ParseAttributes(std::string_view TagText, TXMLAttributes &List,
                     TXMLEncoding Encoding = TXMLEncoding::UTF8);

// Decodes "<br/>" into CR LF, the entities "&lt;", "&gt;", "&quot;", "&apos;"
// and "&amp;", and character references "&#N;" and "&#xH;" and the named
// entities of HTML 4.01 ("&eacute;", "&rsquo;", ...) into the bytes of the
// Encoding, all in one left-to-right pass (so "&amp;lt;" gives "&lt;"). A
// malformed reference, an unknown name, or a character the encoding cannot
// hold stays as written.
[[nodiscard]] std::string XMLDecode(std::string_view S, TXMLEncoding Encoding = TXMLEncoding::UTF8);

// Encodes "&", "<", ">" and the double quote as entities and CR LF as "<br/>".
[[nodiscard]] std::string XMLEncode(std::string_view S);

// The interface of the parser component. The component's owner governs its
// lifetime, so it is never destroyed through this interface.
class IECXMLParser {
public:
    static constexpr std::string_view IID = "{6388C6AB-6393-4AD2-A4AF-22E2BC3F97BF}";

    [[nodiscard]] virtual TXMLItem &RootItem() = 0;
    virtual void Clear() = 0;
    virtual void LoadFromFile(const std::string &FileName) = 0;
    virtual void SaveToFile(const std::string &FileName) = 0;
    virtual void LoadFromStream(std::istream &Stream) = 0;
    virtual void SaveToStream(std::ostream &Stream, bool IsXSL) = 0;

protected:
    ~IECXMLParser() = default;
};

// Reads XML documents into an item tree and writes the tree back as XML. Loads,
// saves and clears can each be vetoed by their Before event and are announced by
// their On event; changes of items are reported through XMLItemChanged.
class TECXMLParser : public IECXMLParser {
public:
    using TNotifyEvent = std::function<void(TECXMLParser &Sender)>;
    using TXMLItemChanged = std::function<void(TECXMLParser &Sender, TXMLItem &XMLItem)>;
    // Allow is True on entry; setting it to False vetoes the operation.
    using TXMLLoadSaveEvent = std::function<void(TECXMLParser &Sender, bool &Allow)>;

    // A parser with an empty root item.
    TECXMLParser();
    ~TECXMLParser();

    TECXMLParser(const TECXMLParser &) = delete;
    TECXMLParser &operator=(const TECXMLParser &) = delete;

    // The root item: the document element after a load. Never replaced.
    [[nodiscard]] TXMLItem &RootItem() override { return rootItem; }
    // Empties the tree unless BeforeClear vetoes, forgetting the loaded
    // document's encoding; then OnCleared.
    void Clear() override;
    // Loads the file into the tree; after a parse error it reads the file once
    // more through the whole-file tokenizer. A file that cannot seek (a named
    // pipe) is read through the whole-file tokenizer alone. Throws EFOpenError
    // when the file cannot be opened, before any event.
    void LoadFromFile(const std::string &FileName) override;
    // Writes the tree into a new file; a ".XSL" extension suppresses the
    // stylesheet line. Throws EFCreateError when the file cannot be created.
    void SaveToFile(const std::string &FileName) override;
    // Loads the stream through the windowed tokenizer, to the stream's end.
    void LoadFromStream(std::istream &Stream) override;
    // Writes the declaration, the stylesheet line unless IsXSL or StyleSheet is
    // blank, and the tree, unless BeforeSave vetoes; then OnSaved. Bytes are
    // written as they are. A document all of ASCII declares "ISO8859-1";
    // otherwise the declaration names the set the texts are in: that of the
    // loaded document (see encoding()), UTF-8 for a tree built in memory. Throws
    // EWriteError when the stream fails.
    void SaveToStream(std::ostream &Stream, bool IsXSL) override;

    // The layout of saving: the root item's CrLfInAsString.
    [[nodiscard]] bool CrLfInAsString() const { return rootItem.CrLfInAsString(); }
    void setCrLfInAsString(bool Value) { rootItem.setCrLfInAsString(Value); }

    // The encoding named by the loaded document's XML declaration, as written;
    // empty when it names none, before the first load and after Clear; "UTF-8"
    // after a load with convertToUTF8 on.
    [[nodiscard]] const std::string &encoding() const { return documentEncoding; }

    // Whether a load first reads the document into UTF-8 from whatever set
    // its byte-order mark, its declaration or its bytes show (see readAsUTF8),
    // so that texts, attributes and references all come out in UTF-8. Off by
    // default: the bytes are read as they are. With it on, a document in a set
    // nobody knows fails to load with EEncodingError, before the tree is touched.
    [[nodiscard]] bool convertToUTF8() const { return convertingToUTF8; }
    void setConvertToUTF8(bool Value) { convertingToUTF8 = Value; }

    // Address of the stylesheet named by the last stylesheet instruction read.
    std::string StyleSheet;
    TXMLItemChanged XMLItemChanged;
    TNotifyEvent OnLoaded;
    TNotifyEvent OnCleared;
    TNotifyEvent OnSaved;
    TXMLLoadSaveEvent BeforeLoad;
    TXMLLoadSaveEvent BeforeSave;
    TXMLLoadSaveEvent BeforeClear;

private:
    friend class TXMLItem;
    TXMLItem rootItem;
    std::string documentEncoding;
    bool convertingToUTF8 = false;
};

} // namespace vantreel
