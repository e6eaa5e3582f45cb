// Bytes through both tokenizers into a tree. The whole-stream tokenizer never
// fails; the windowed one fails only with "Line too long", and when it does not,
// both build the same tree: where a window ends never shows in a document.
//
// Most inputs are shorter than a window. So each input is also read behind a
// lead of line feeds, as many as its first two bytes say (up to a window's
// size), which moves the rest of it across the end of the first window and of
// the first buffer.
#include "fuzz/XmlTrees.h"

#include <cstdint>
#include <sstream>
#include <string>

using namespace vantreel;

namespace {

constexpr std::size_t windowSize = 4096;

void check(const std::string &bytes) {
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
            fuzz::fail(std::string("unexpected parse error ") + error.what());
        return;
    }
    if (!fuzz::sameTree(windowed.RootItem(), large.RootItem()))
        fuzz::fail("the two tokenizers built different trees");
    if (windowed.StyleSheet != large.StyleSheet || windowed.encoding() != large.encoding())
        fuzz::fail("the two tokenizers read different instructions");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    check(bytes);
    if (size >= 2) {
        const std::size_t lead = (std::size_t{data[0]} << 8 | data[1]) % windowSize;
        check(std::string(lead, '\n') + bytes.substr(2));
    }
    return 0;
}
