// Load, save, load. Any tree saves and loads again without harm, under a
// declaration that names the set the reader took its texts in (the old one
// when they are all ASCII); a plain tree (see makePlain) comes back exactly,
// in both layouts, with its stylesheet.
#include "common/Text.h"
#include "fuzz/XmlTrees.h"

#include <cstdint>
#include <sstream>
#include <string>

using namespace vantreel;

namespace {

const std::string headStart = "<?xml version=\"1.0\" encoding=\"";
const std::string asciiHead = headStart + "ISO8859-1\" ?>\r\n";

bool isAscii(const std::string &bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::string save(TECXMLParser &Parser) {
    std::ostringstream out;
    Parser.SaveToStream(out, false);
    return out.str();
}

void load(TECXMLParser &Parser, const std::string &bytes) {
    std::istringstream in(bytes);
    Parser.RootItem().LoadFromLargeStream(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    TECXMLParser first;
    load(first, std::string(reinterpret_cast<const char *>(data), size));

    const std::string saved = save(first);
    if (saved.compare(0, headStart.size(), headStart) != 0)
        fuzz::fail("a saved document does not begin with the declaration");
    if (isAscii(saved) != (saved.compare(0, asciiHead.size(), asciiHead) == 0))
        fuzz::fail("the ASCII declaration goes with documents of ASCII only");
    const std::size_t nameEnd = saved.find('"', headStart.size());
    const std::string declared = saved.substr(headStart.size(), nameEnd - headStart.size());
    if (!isAscii(saved) && encodingFromName(declared) != encodingFromName(first.encoding()))
        fuzz::fail("a saved document declares another set than it was read in");
    TECXMLParser again;
    load(again, saved);

    fuzz::makePlain(first.RootItem());
    first.StyleSheet = fuzz::plainStyleSheet(first.StyleSheet);
    for (const bool lineBreaks : {true, false}) {
        first.setCrLfInAsString(lineBreaks);
        TECXMLParser second;
        load(second, save(first));
        if (!fuzz::sameTree(first.RootItem(), second.RootItem()))
            fuzz::fail(lineBreaks ? "a plain tree did not come back (lines)"
                                  : "a plain tree did not come back (one line)");
        const std::string expected = isBlank(first.StyleSheet) ? std::string() : first.StyleSheet;
        if (second.StyleSheet != expected)
            fuzz::fail("the stylesheet did not come back");
    }
    return 0;
}
