#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// The cell texts of the latest ExtractCellTexts call, in the order found.
// Empty before the first call; each call replaces it.
extern std::vector<std::string> CellTexts;

// Scans the text for the runs between '>' and the next '<' and appends each
// run, trimmed, to `cells` (see ExtractCellTexts for the rules). Lines end at
// CR, LF or CR LF. `pending` must come in empty and holds, on return, the run
// that was still open at the end of the text.
void scanCellTexts(std::string_view text, std::vector<std::string> &cells, std::string &pending);

// The cell texts of these lines, as ExtractCellTexts finds them in a file that holds each
// line followed by a line break. No line may hold a CR or LF of its own.
[[nodiscard]] std::vector<std::string> cellTextsOfLines(const std::vector<std::string> &lines);

// Replaces CellTexts by the cell texts of the file: the scan of a table saved to disk, where
// the import itself scans its table in memory (cellTextsOfLines). A character scanner, not
// an HTML parser: '<' ends a run and '>' starts one; a "<td" met while no text
// is open still yields an (empty) entry; a line break inside a run becomes one
// blank. `pending` gets the run left open after the last tag. Returns false,
// without a message, when the file cannot be read or the scan fails; the
// entries found before a scan failure stay in CellTexts.
bool ExtractCellTexts(const std::string &fileName, std::string &pending);

} // namespace vantreel
