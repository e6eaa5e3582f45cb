#pragma once

#include "common/ListRow.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// The 1-based position of the first `c` in `text`; 0 when there is none.
[[nodiscard]] long long positionOf(char c, std::string_view text);

// The rest of `text` from the 1-based position `from` on; a position below 1
// counts as 1, one past the end gives the empty text.
[[nodiscard]] std::string TailFrom(std::string_view text, long long from);

// The first `n` characters of `text`: empty for n <= 0, the whole text for n
// beyond its length.
[[nodiscard]] std::string HeadOf(std::string_view text, long long n);

// The day of a month/day/year date text: the part between the first and the
// second '/'; empty when the text holds fewer than two '/'.
[[nodiscard]] std::string DayPartOf(std::string_view text);

// The two country codes a pair of the pair box stands for.
struct PairCodes {
    std::string first;
    std::string second;

    friend bool operator==(const PairCodes &, const PairCodes &) = default;
};

// The codes for an item index of the pair box: 0 "EUR/USD" EU+US, 1
// "USD/JPY" US+JPN, 2 "GBP/USD" UK+US, 3 "USD/CHF" US+CH; any other index
// (4 "All", -1 nothing selected) gives two empty codes, which take all pairs.
[[nodiscard]] PairCodes PairCodesOf(int index);

// The positions of the calendar rows of the chosen day and pair, in list
// order: from the second row on, a row is taken when the day part of its date
// (sub-item 0) equals that of `dateText` and the first pair code is empty or
// its country code (sub-item 1) equals one of the two codes. Comparisons are
// exact, byte for byte.
[[nodiscard]] std::vector<std::size_t> takenRowsOf(std::string_view dateText, int pairIndex,
                                                   const ListRows &rows);
// The same for the codes of a pair that is not one of the box's first five items.
[[nodiscard]] std::vector<std::size_t> takenRowsOf(std::string_view dateText,
                                                   const PairCodes &codes, const ListRows &rows);

// The texts of the taken rows (see takenRowsOf): each gives its caption and
// its sub-items without the last `leftOut` of them.
[[nodiscard]] std::vector<std::string> SelectEventTexts(std::string_view dateText, int pairIndex,
                                                        const ListRows &rows, int leftOut);
[[nodiscard]] std::vector<std::string> SelectEventTexts(std::string_view dateText,
                                                        const PairCodes &codes,
                                                        const ListRows &rows, int leftOut);

// The indicator panel's rows from the flat texts, six at a time: caption =
// the 2nd text (the date), sub-items = the 1st, 3rd, 4th, 5th and 6th. A group
// becomes a row only once a text after it is reached, so the last six texts
// (and any incomplete group) never show.
[[nodiscard]] ListRows groupPanelRows(const std::vector<std::string> &texts);

} // namespace vantreel
