// The parser component: its root item, its files and its events.

#include "xml/ECXMLParser.h"

#include "common/Ascii.h"
#include "common/Errors.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

namespace vantreel {

TECXMLParser::TECXMLParser() {
    rootItem.setParser(this);
}

TECXMLParser::~TECXMLParser() = default;

void TECXMLParser::Clear() {
    bool allow = true;
    if (BeforeClear)
        BeforeClear(*this, allow);
    if (!allow)
        return;
    rootItem.Clear();
    documentEncoding.clear();
    if (OnCleared)
        OnCleared(*this);
}

bool TECXMLParser::loadBegins() {
    bool allow = true;
    if (BeforeLoad)
        BeforeLoad(*this, allow);
    if (allow)
        heldItemChanged = std::exchange(XMLItemChanged, nullptr);
    return allow;
}

void TECXMLParser::loadEnds() noexcept {
    XMLItemChanged = std::move(heldItemChanged);
    heldItemChanged = nullptr;
}

void TECXMLParser::loaded() {
    if (OnLoaded)
        OnLoaded(*this);
}

void TECXMLParser::documentEncodingRead(std::string encoding) {
    documentEncoding = std::move(encoding);
}

void TECXMLParser::styleSheetRead(std::string address) {
    StyleSheet = std::move(address);
}

void TECXMLParser::LoadFromFile(const std::string &FileName) {
    // The windowed tokenizer reads 4 KB at a time; a buffer larger than the
    // stream's own makes that a copy instead of a system call each.
    constexpr std::size_t bufferSize = 256 * 1024;
    const auto buffer = std::make_unique_for_overwrite<char[]>(bufferSize);
    std::ifstream file;
    file.rdbuf()->pubsetbuf(buffer.get(), bufferSize);
    std::error_code error;
    if (!std::filesystem::is_directory(FileName, error))
        file.open(FileName, std::ios::binary);
    if (!file.is_open())
        throw EFOpenError(FileName);
    // The retry below reads the file again from its start, which a file that
    // cannot seek (a named pipe) does not allow: such a file is read whole at once.
    if (file.tellg() == std::istream::pos_type(-1)) {
        file.clear();
        rootItem.LoadFromLargeStream(file);
        return;
    }
    try {
        LoadFromStream(file);
    } catch (const EParserError &) {
        file.clear();
        file.seekg(0);
        rootItem.LoadFromLargeStream(file);
    }
}

void TECXMLParser::LoadFromStream(std::istream &Stream) {
    rootItem.LoadFromStream(Stream);
}

void TECXMLParser::SaveToFile(const std::string &FileName) {
    std::ofstream file;
    std::error_code error;
    if (!std::filesystem::is_directory(FileName, error))
        file.open(FileName, std::ios::binary | std::ios::trunc);
    if (!file.is_open())
        throw EFCreateError(FileName);
    const std::size_t slash = FileName.rfind('/');
    const std::string_view name =
        std::string_view(FileName).substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = name.rfind('.');
    const bool isXSL =
        dot != std::string_view::npos && equalsIgnoringCase(name.substr(dot), ".XSL");
    SaveToStream(file, isXSL);
}

} // namespace vantreel
