// Load, save, load. Any tree saves and loads again without harm, under a
// declaration that names the set the reader took its texts in (the old one
// when they are all ASCII); a plain tree (see MakePlain) comes back exactly,
// in both layouts, with its stylesheet.
#include "common/Text.h"
#include "fuzz/XmlTrees.h"

#include <cstdint>
#include <sstream>
#include <string>

using namespace vantreel;

namespace {

const std::string HeadStart = "<?xml version=\"1.0\" encoding=\"";
const std::string AsciiHead = HeadStart + "ISO8859-1\" ?>\r\n";

bool isAscii(const std::string &Bytes) {
    for (const char c : Bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::string Save(TECXMLParser &Parser) {
    std::ostringstream out;
    Parser.SaveToStream(out, false);
    return out.str();
}

void Load(TECXMLParser &Parser, const std::string &Bytes) {
    std::istringstream in(Bytes);
    Parser.RootItem().LoadFromLargeStream(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size) {
    TECXMLParser first;
    Load(first, std::string(reinterpret_cast<const char *>(Data), Size));

    const std::string saved = Save(first);
    if (saved.compare(0, HeadStart.size(), HeadStart) != 0)
        fuzz::Fail("a saved document does not begin with the declaration");
    if (isAscii(saved) != (saved.compare(0, AsciiHead.size(), AsciiHead) == 0))
        fuzz::Fail("the ASCII declaration goes with documents of ASCII only");
    const std::size_t nameEnd = saved.find('"', HeadStart.size());
    const std::string declared = saved.substr(HeadStart.size(), nameEnd - HeadStart.size());
    if (!isAscii(saved) && encodingFromName(declared) != encodingFromName(first.encoding()))
        fuzz::Fail("a saved document declares another set than it was read in");
    TECXMLParser again;
    Load(again, saved);

    fuzz::MakePlain(first.RootItem());
    first.StyleSheet = fuzz::PlainStyleSheet(first.StyleSheet);
    for (const bool lineBreaks : {true, false}) {
        first.setCrLfInAsString(lineBreaks);
        TECXMLParser second;
        Load(second, Save(first));
        if (!fuzz::SameTree(first.RootItem(), second.RootItem()))
            fuzz::Fail(lineBreaks ? "a plain tree did not come back (lines)"
                                  : "a plain tree did not come back (one line)");
        const std::string expected = isBlank(first.StyleSheet) ? std::string() : first.StyleSheet;
        if (second.StyleSheet != expected)
            fuzz::Fail("the stylesheet did not come back");
    }
    return 0;
}
