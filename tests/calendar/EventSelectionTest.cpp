/*
 * Checks the way from the event list to the panel's rows. SelectEventTexts takes the rows whose
 * day and code match and flattens them into one run of texts, which groupPanelRows cuts into rows
 * of six again. The day is the text between a date's first two slashes, so month and year play no
 * part. The run carries no row borders, so a row with fewer texts shifts whatever follows it.
 */
#include "calendar/EventSelection.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

using Texts = std::vector<std::string>;

TEST(TextCuttingTest, TailFromHeadOfAndDayPartOf) {
    // Positions count from 1: in "13:30" the fourth character is the 3 after the colon, so the
    // tail is "30". A position below 1 gives the whole text and one past the end gives nothing.
    EXPECT_EQ(TailFrom("13:30", 4), "30");
    EXPECT_EQ(TailFrom("13:30", 1), "13:30");
    EXPECT_EQ(TailFrom("13:30", -3), "13:30");
    EXPECT_EQ(TailFrom("13:30", 5), "0");
    EXPECT_EQ(TailFrom("13:30", 6), "");
    EXPECT_EQ(TailFrom("", 1), "");

    // The second argument is a count here, not a position. Zero or less gives nothing, and more
    // than the length gives the whole text.
    EXPECT_EQ(HeadOf("13:30", 2), "13");
    EXPECT_EQ(HeadOf("13:30", 0), "");
    EXPECT_EQ(HeadOf("13:30", -1), "");
    EXPECT_EQ(HeadOf("13:30", 9), "13:30");

    // The day counts only between two slashes, so "1/12" has none. A leading zero is kept, as in
    // "05".
    const struct {
        const char *date;
        const char *day;
    } days[] = {{"1/12/2006", "12"}, {"12/5/06", "5"}, {"1/12", ""},   {"2006", ""}, {"", ""},
                {"//", ""},          {"1/05/", "05"},  {"/7/x/y", "7"}};
    for (const auto &d : days) {
        SCOPED_TRACE(d.date);
        EXPECT_EQ(DayPartOf(d.date), d.day);
    }
}

TEST(PairCodesTest, ItemIndexGivesTwoCodes) {
    EXPECT_EQ(PairCodesOf(0), (PairCodes{"EU", "US"}));
    EXPECT_EQ(PairCodesOf(1), (PairCodes{"US", "JPN"}));
    EXPECT_EQ(PairCodesOf(2), (PairCodes{"UK", "US"}));
    EXPECT_EQ(PairCodesOf(3), (PairCodes{"US", "CH"}));
    // Index 4 and indexes outside the list give two empty codes, which the selection below treats
    // as no restriction on the code.
    EXPECT_EQ(PairCodesOf(4), PairCodes{});
    EXPECT_EQ(PairCodesOf(-1), PairCodes{});
    EXPECT_EQ(PairCodesOf(5), PairCodes{});
}

ListRow event(std::string time, std::string date, std::string code) {
    // The order of the main list: the time is the caption and the date comes first among the
    // sub-items. Rows of the panel have these two swapped.
    return {std::move(time), {std::move(date), std::move(code), "desc", "fc", "prev"}};
}

class SelectionTest : public testing::Test {
protected:
    // The heading row first, as the page gives it; it is never read, though
    // its day part and code would match.
    const ListRows rows{
        {"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
        event("08:30", "1/12/2006", "US"),
        event("09:00", "1/12/2006", "EU"),
        event("10:00", "1/12/2006", "JPN"),
        event("11:00", "2/12/2006", "US"), // another month, same day
        event("12:00", "1/13/2006", "US"), // another day
        event("13:00", "1/12/2006", "us"),
        event("14:00", "1/12/2006", "UK"),
    };
};

TEST_F(SelectionTest, TakesTheRowsOfTheDayAndPair) {
    // The typed "x/13/" has the day part "13" and finds only the row at 12:00. An empty date box
    // has the day part "", which no event row shares.
    const struct {
        const char *name;
        const char *date;
        int pair;
        Texts captions;
    } cases[] = {
        {"EUR/USD", "1/12/2006", 0, {"08:30", "09:00", "11:00"}},
        {"USD/JPY takes US and JPN", "1/12/2006", 1, {"08:30", "10:00", "11:00"}},
        {"GBP/USD", "1/12/2006", 2, {"08:30", "11:00", "14:00"}},
        {"USD/CHF", "1/12/2006", 3, {"08:30", "11:00"}},
        {"All takes every code, lower case too",
         "1/12/2006",
         4,
         {"08:30", "09:00", "10:00", "11:00", "13:00", "14:00"}},
        {"no pair selected", "9/13/2006", -1, {"12:00"}},
        {"a typed date", "x/13/", 0, {"12:00"}},
        {"empty date box", "", 4, {}},
        {"day matching none", "1/31/2006", 4, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The captions are unique within rows, so they are enough to rebuild the expected texts.
        // Positions count the heading row as 0, which puts the row at 08:30 at 1.
        Texts expected;
        std::vector<std::size_t> positions;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const ListRow &row = rows[r];
            if (std::find(c.captions.begin(), c.captions.end(), row.caption) == c.captions.end())
                continue;
            expected.insert(expected.end(),
                            {row.caption, row.subItems[0], row.subItems[1], "desc", "fc", "prev"});
            positions.push_back(r);
        }
        EXPECT_EQ(SelectEventTexts(c.date, c.pair, rows, 0), expected);
        EXPECT_EQ(takenRowsOf(c.date, c.pair, rows), positions);
    }
}

TEST_F(SelectionTest, LeavesOutTheLastSubItems) {
    // Leaving out two of the five sub-items gives four texts a row. With five or more left out,
    // the caption alone remains.
    EXPECT_EQ(SelectEventTexts("3/12/2007", 1, rows, 2),
              (Texts{"08:30", "1/12/2006", "US", "desc", "10:00", "1/12/2006", "JPN", "desc",
                     "11:00", "2/12/2006", "US", "desc"}));
    EXPECT_EQ(SelectEventTexts("1/12/2006", 3, rows, 5), (Texts{"08:30", "11:00"}));
    EXPECT_EQ(SelectEventTexts("1/12/2006", 3, rows, 7), (Texts{"08:30", "11:00"}));
}

TEST(SelectionEdgeTest, ShortListsAndRowsWithoutDates) {
    // The first row counts as the heading even when it is a real event, so a list of one row
    // selects nothing.
    EXPECT_EQ(SelectEventTexts("1/12/2006", 4, {}, 0), Texts{});
    EXPECT_EQ(SelectEventTexts("1/12/2006", 4, {event("08:30", "1/12/2006", "US")}, 0), Texts{});

    // News rows have no '/' dates: an empty date box takes them, each once
    // even with an empty link under "All".
    const ListRows news{{"Autor:", {"name", "mailto:x", "2006.1.12"}},
                        {"Title", {"Text", "", "Mon, 01 Jan 2007"}},
                        {"Other", {"More", "http://x", "Tue, 02 Jan 2007"}}};
    EXPECT_EQ(SelectEventTexts("", 4, news, 0),
              (Texts{"Title", "Text", "", "Mon, 01 Jan 2007", "Other", "More", "http://x",
                     "Tue, 02 Jan 2007"}));
    // The second sub-item is compared as the code, and neither "" nor a link equals EU or US.
    EXPECT_EQ(SelectEventTexts("", 0, news, 2), Texts{});
}

TEST(PanelRowsTest, GroupsSixTextsARowUntilTheLastGroup) {
    // A group of six becomes a row only if more texts follow it. These three blanks provide that,
    // and what is left of them after the last full group is dropped.
    const Texts pad{" ", " ", " "};
    const auto with = [&pad](Texts texts) {
        texts.insert(texts.end(), pad.begin(), pad.end());
        return texts;
    };
    const Texts one{"13:30", "1/12/2006", "US", "Retail Sales", "0.5%", "0.3%"};
    const Texts two{"14:00", "1/12/2006", "EU", "GDP", "1%", "2%"};
    // The second text of a group becomes the caption and the first one moves to the sub-items, so
    // the panel shows the date before the time.
    const ListRow first{"1/12/2006", {"13:30", "US", "Retail Sales", "0.5%", "0.3%"}};
    const ListRow second{"1/12/2006", {"14:00", "EU", "GDP", "1%", "2%"}};

    EXPECT_EQ(groupPanelRows(with({})), ListRows{});
    EXPECT_EQ(groupPanelRows(with(one)), ListRows{first});
    Texts both = one;
    both.insert(both.end(), two.begin(), two.end());
    EXPECT_EQ(groupPanelRows(with(both)), (ListRows{first, second}));
    // Without anything after it the last group never shows.
    EXPECT_EQ(groupPanelRows(one), ListRows{});

    // A news row gives four texts, so the grouping runs across row borders.
    Texts shifted{"Title", "Text", "http://x", "Mon"};
    shifted.insert(shifted.end(), both.begin(), both.end());
    // Four, twelve and three texts make nineteen: three rows, the last of them ending in two of
    // the blanks, and one blank dropped.
    EXPECT_EQ(groupPanelRows(with(shifted)),
              (ListRows{{"Text", {"Title", "http://x", "Mon", "13:30", "1/12/2006"}},
                        {"Retail Sales", {"US", "0.5%", "0.3%", "14:00", "1/12/2006"}},
                        {"GDP", {"EU", "1%", "2%", " ", " "}}}));
}

} // namespace
} // namespace vantreel
