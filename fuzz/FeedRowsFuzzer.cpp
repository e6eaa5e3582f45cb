// A document read as the feed command reads it: into UTF-8 from whatever
// character set it shows, then listed, each cell turned into plain text. No
// input may crash; the texts of a document that does not say it is UTF-8 come
// out all in UTF-8; plain text has no blank at its ends and no two in a row.
#include "common/Text.h"
#include "feed/NewsRows.h"
#include "feed/PlainText.h"
#include "fuzz/XmlTrees.h"
#include "xml/Charset.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace vantreel;

namespace {

void checkTexts(const TXMLItem &root) {
    std::vector<const TXMLItem *> pending{&root};
    while (!pending.empty()) {
        const TXMLItem *item = pending.back();
        pending.pop_back();
        if (!isValidUTF8(item->Text()))
            fuzz::fail("a converted document holds a text that is no UTF-8");
        for (int index = 0; index < item->ChildCount(); ++index)
            pending.push_back(&item->Children(index));
    }
}

void checkPlain(const std::string &cell) {
    const std::string text = plainText(cell);
    if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
        fuzz::fail("plain text begins or ends with a blank");
    if (text.find("  ") != std::string::npos)
        fuzz::fail("plain text holds two blanks in a row");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    TECXMLParser parser;
    parser.setConvertToUTF8(true);
    std::istringstream in(bytes);
    try {
        parser.RootItem().LoadFromLargeStream(in);
    } catch (const EEncodingError &) {
        return 0;
    }
    // A document that says it is UTF-8 is read as it is, stray bytes included.
    std::string named = charsetMarkOf(bytes).name;
    for (char &c : named)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (trimmed(named) != "UTF-8" && trimmed(named) != "UTF8")
        checkTexts(parser.RootItem());
    for (const ListRow &row : newsRows(parser.RootItem())) {
        checkPlain(row.caption);
        for (const std::string &cell : row.subItems)
            checkPlain(cell);
    }
    return 0;
}
