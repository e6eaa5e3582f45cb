#pragma once

// The XML reader, the one header its users include: the tokenizers, the item
// tree with its attributes, entity coding, and the parser component.

#include "xml/Charset.h"
#include "xml/ECXMLTokenizer.h"
#include "xml/XMLAttributes.h"
#include "xml/XMLCoding.h"
#include "xml/XMLErrors.h"
#include "xml/XMLItem.h"

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace vantreel {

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
class TECXMLParser final : public IECXMLParser, public XMLTreeOwner {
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
    void setCrLfInAsString(bool value) { rootItem.setCrLfInAsString(value); }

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
    void setConvertToUTF8(bool value) { convertingToUTF8 = value; }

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
    bool convertsToUTF8() const override { return convertingToUTF8; }
    bool loadBegins() override;
    void loadEnds() noexcept override;
    void loaded() override;
    void documentEncodingRead(std::string encoding) override;
    void styleSheetRead(std::string address) override;

    TXMLItem rootItem;
    std::string documentEncoding;
    bool convertingToUTF8 = false;
    TXMLItemChanged heldItemChanged; // the handler a load keeps aside while it builds
};

} // namespace vantreel
