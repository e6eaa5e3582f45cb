#include "calendar/CellExtraction.h"

#include "common/Text.h"

#include <fstream>
#include <iterator>

namespace vantreel {

std::vector<std::string> CellTexts;

namespace {

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// The scanner's collecting flag lives across lines, so a run may span them.
class CellScanner {
public:
    CellScanner(std::vector<std::string> &found, std::string &open) : cells(found), pending(open) {}

    void scanLine(std::string_view line) {
        for (std::size_t k = 0; k < line.size(); ++k) {
            const char c = line[k];
            if (c == '<')
                collecting = false;
            else if (c == '>')
                collecting = true;
            if (!collecting) {
                // A "<td" with nothing open still marks a cell, so it leaves
                // a blank that becomes an empty entry below.
                if (c == '<' && line.size() - k > 2 && line.substr(k + 1, 2) == "td")
                    pending += ' ';
                if (!pending.empty()) {
                    cells.emplace_back(trimmed(pending));
                    pending.clear();
                }
            } else if (c != '>') {
                pending += c;
            }
        }
        endLine();
    }

private:
    // The line break inside a run turns into a single blank: the run is
    // trimmed and what is left gets one blank on each side. A run can span
    // thousands of lines, so this is done in place: from its first line end
    // on the run begins with that blank, and only its end changes.
    void endLine() {
        const std::string_view kept = trimmed(pending);
        if (kept.empty()) {
            pending.clear();
            return;
        }
        const auto from = static_cast<std::size_t>(kept.data() - pending.data());
        pending.resize(from + kept.size());
        if (from == 0)
            pending.insert(pending.begin(), ' ');
        else
            pending.erase(0, from - 1)[0] = ' ';
        pending += ' ';
    }

    std::vector<std::string> &cells;
    std::string &pending;
    bool collecting = false;
};

} // namespace

void scanCellTexts(std::string_view text, std::vector<std::string> &cells, std::string &pending) {
    CellScanner scanner(cells, pending);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && !isLineBreak(text[end]))
            ++end;
        if (end > pos)
            scanner.scanLine(text.substr(pos, end - pos));
        pos = end;
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
}

std::vector<std::string> cellTextsOfLines(const std::vector<std::string> &lines) {
    std::vector<std::string> cells;
    std::string pending;
    CellScanner scanner(cells, pending);
    for (const std::string &line : lines)
        if (!line.empty())
            scanner.scanLine(line);
    return cells;
}

bool ExtractCellTexts(const std::string &fileName, std::string &pending) {
    pending.clear();
    CellTexts = std::vector<std::string>();
    try {
        std::ifstream in(fileName, std::ios::binary);
        if (!in)
            return false;
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (in.bad())
            return false;
        scanCellTexts(text, CellTexts, pending);
        return true;
    } catch (...) {
        // A failed extraction is not the user's concern: the import goes on
        // with the cells found so far.
        return false;
    }
}

} // namespace vantreel
