// Bytes through both tokenizers into a tree. The whole-stream tokenizer never
// fails; the windowed one fails only with "Line too long", and when it does not,
// its tree has the shape of the other's (texts may differ where a text was cut
// at a window end).
#include "fuzz/XmlTrees.h"

#include <cstdint>
#include <sstream>
#include <string>

using namespace vantreel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size) {
    const std::string bytes(reinterpret_cast<const char *>(Data), Size);
    TECXMLParser large;
    {
        std::istringstream in(bytes);
        large.RootItem().LoadFromLargeStream(in);
    }
    TECXMLParser windowed;
    std::istringstream in(bytes);
    try {
        windowed.LoadFromStream(in);
    } catch (const EParserError &error) {
        if (std::string(error.what()).find("Line too long on line ") != 0)
            fuzz::Fail(std::string("unexpected parse error ") + error.what());
        return 0;
    }
    if (!fuzz::SameShape(windowed.RootItem(), large.RootItem()))
        fuzz::Fail("the two tokenizers built different trees");
    if (windowed.StyleSheet != large.StyleSheet || windowed.Encoding() != large.Encoding())
        fuzz::Fail("the two tokenizers read different instructions");
    return 0;
}
