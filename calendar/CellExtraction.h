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

// Replaces CellTexts by the cell texts of the file. A character scanner, not
// an HTML parser: '<' ends a run and '>' starts one; a "<td" met while no text
// is open still yields an (empty) entry; a line break inside a run becomes one
// blank. `pending` gets the run left open after the last tag. Returns false,
// without a message, when the file cannot be read or the scan fails; the
// entries found before a scan failure stay in CellTexts.
bool ExtractCellTexts(const std::string &fileName, std::string &pending);

} // namespace vantreel
