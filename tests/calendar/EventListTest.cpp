/*
 * Checks the typed event list from import to use. Rows from a calendar page or a weekly export go
 * through eventListOf into events and must come back unchanged from rows(); the later tests filter
 * such lists, choose events by date and currency pair, find the next event and raise alerts.
 * Impacts run parallel to the rows, header included, so event i belongs to impact i + 1. The alert
 * tests keep a set of given keys outside the schedule, and the order of their checks matters,
 * because a schedule's answer depends on its earlier checks and on that set.
 */
#include "calendar/EventList.h"

#include "calendar/CalendarImport.h"
#include "calendar/EventAlerts.h"
#include "common/Text.h"
#include "tests/calendar/EventMaking.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace vantreel {
namespace {

using namespace std::chrono;
using test::at;
using test::eventOf;

std::string fileText(const std::filesystem::path &path) {
    // Binary mode keeps line ends and bytes as they are on disk, which the byte for byte
    // comparison needs. A file that cannot be opened gives an empty text, not an error.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The rows the page import makes of a page.
ListRows pageRowsOf(const std::string &page) {
    return importCalendarPage(page).rows;
}

// Every page and export the tests and the sample site hold gives the same rows through the
// event list, byte for byte.
TEST(EventList, GivesTheImportsRowsByteForByte) {
    // The paths are joined by literal concatenation, so VANTREEL_FIXTURES must be defined as a
    // string literal.
    const std::filesystem::path fixtures = VANTREEL_FIXTURES "/calendar";
    const std::filesystem::path samples = VANTREEL_FIXTURES "/../../sample-site";
    std::vector<std::filesystem::path> pages{samples / "broker/calendar.html"};
    std::vector<std::filesystem::path> exports;
    // Whatever does not end in .xml counts as a page, so a new file in this folder joins the test
    // by itself and must be one of the two kinds. Subfolders are not searched.
    for (const auto &entry : std::filesystem::directory_iterator(fixtures))
        (entry.path().extension() == ".xml" ? exports : pages).push_back(entry.path());
    // Without these floors an empty folder would let the loops below pass with little or nothing
    // checked. The sample site's page is one of the five.
    ASSERT_GE(pages.size(), 5u);
    ASSERT_GE(exports.size(), 1u);
    for (const auto &page : pages) {
        SCOPED_TRACE(page.filename().string());
        const ListRows rows = pageRowsOf(fileText(page));
        const EventList list = eventListOf(rows, {}, false);
        EXPECT_EQ(list.rows(), rows);
        EXPECT_FALSE(list.rated);
    }
    for (const auto &document : exports) {
        SCOPED_TRACE(document.filename().string());
        const WeeklyCalendar week = readWeeklyCalendar(fileText(document));
        const EventList list = eventListOf(week.rows, week.impacts, true);
        EXPECT_EQ(list.rows(), week.rows);
        // The impacts have one entry more than the events, since entry 0 stands for the header
        // row. The size is asserted first because the loop indexes impacts[i + 1].
        ASSERT_EQ(list.events.size() + 1, week.impacts.size());
        for (std::size_t i = 0; i < list.events.size(); ++i)
            EXPECT_EQ(list.events[i].impact, week.impacts[i + 1]);
    }
}

TEST(EventList, ReadsTheInstantAndTheCurrencyOffTheRow) {
    // Each row tests one rule of reading: leading zeros in the date are optional, 24:00 on
    // 12/31/2026 is 00:00 on 1/1/2027, and a time or day that cannot be read leaves the instant
    // empty but the currency still set. A code such as ZAR, with no currency of another name, is
    // taken as the currency itself.
    const ListRows rows{
        {"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
        {"13:30", {"1/8/2027", "US", "Non-Farm Employment Change", "165K", "227K"}},
        {"00:05", {"01/04/2027", "EU", "Lagarde", "", ""}},
        {"24:00", {"12/31/2026", "JPN", "Midnight", "", ""}},
        {"Tentative", {"1/8/2027", "UK", "No time", "", ""}},
        {"09:00", {"2/30/2027", "CH", "No such day", "", ""}},
        {"10:00", {"1/8/2027", "ZAR", "Other code", "", ""}},
        {"11:00", {"1/8/2027"}}, // a short row reads as empty texts
    };
    // Only two impacts for eight rows: the first is the header's, the second makes the payroll
    // event High, and the events past the end of the list get None.
    const EventList list = eventListOf(rows, {EventImpact::None, EventImpact::High}, true);
    ASSERT_EQ(list.events.size(), 7u);
    EXPECT_EQ(list.header, rows[0]);
    const struct {
        std::optional<sys_seconds> instant;
        const char *currency;
        EventImpact impact;
    } expected[] = {
        {at(2027, 1, 8, 13, 30), "USD", EventImpact::High},
        {at(2027, 1, 4, 0, 5), "EUR", EventImpact::None},
        {at(2027, 1, 1, 0, 0), "JPY", EventImpact::None},
        {std::nullopt, "GBP", EventImpact::None},
        {std::nullopt, "CHF", EventImpact::None},
        {at(2027, 1, 8, 10, 0), "ZAR", EventImpact::None},
        {at(2027, 1, 8, 11, 0), "", EventImpact::None},
    };
    for (std::size_t i = 0; i < list.events.size(); ++i) {
        SCOPED_TRACE(list.events[i].title);
        EXPECT_EQ(list.events[i].instant, expected[i].instant);
        EXPECT_EQ(list.events[i].currency, expected[i].currency);
        EXPECT_EQ(list.events[i].impact, expected[i].impact);
    }
    // A short row does not come back as it was: the row written has all five texts, the date and
    // four empty ones.
    EXPECT_EQ(list.events[6].row(), (ListRow{"11:00", {"1/8/2027", "", "", "", ""}}));
    EXPECT_TRUE(eventListOf({}, {}, false).empty());
}

// A rated list with the cases the filter must tell apart: two US events of different impact, an
// All event and one without a code, neither of a single currency, and ZAR without an impact.
EventList ratedWeek() {
    EventList list;
    list.rated = true;
    list.header = ListRow{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}};
    const std::pair<const char *, EventImpact> events[] = {
        {"US", EventImpact::High},     {"EU", EventImpact::Medium}, {"US", EventImpact::Low},
        {"All", EventImpact::Holiday}, {"", EventImpact::High},     {"ZAR", EventImpact::None},
    };
    for (const auto &[code, impact] : events) {
        ImportedEvent event;
        event.time = "10:00";
        event.date = "1/8/2027";
        event.currency = currencyOfCode(code);
        event.code = code;
        event.impact = impact;
        // The titles serve as labels in the expected lists. Both US events get the same one, and
        // the event without a code becomes " event" with a leading space.
        event.title = std::string(code) + " event";
        list.events.push_back(event);
    }
    return list;
}

std::vector<std::string> titlesOf(const EventList &list) {
    std::vector<std::string> titles;
    for (const ImportedEvent &event : list.events)
        titles.push_back(event.title);
    return titles;
}

TEST(EventFilter, HidesByImpactAndCurrency) {
    using Titles = std::vector<std::string>;
    // The filter names what is hidden, not what is shown, so an empty one shows the whole week. In
    // "High and USD" the EU event is hidden by both sets, the All event by its Holiday impact and
    // ZAR by its currency; the event without a code is High and stays.
    const Titles all{"US event", "EU event", "US event", "All event", " event", "ZAR event"};
    const struct {
        const char *name;
        EventFilter filter;
        Titles shown;
    } cases[] = {
        {"everything on", {}, all},
        {"High only",
         {{EventImpact::Medium, EventImpact::Low, EventImpact::Holiday}, {}},
         {"US event", " event", "ZAR event"}}, // unrated events stay
        {"no USD", {{}, {"USD"}}, {"EU event", "All event", " event", "ZAR event"}},
        {"High and USD",
         {{EventImpact::Medium, EventImpact::Low, EventImpact::Holiday}, {"EUR", "ZAR"}},
         {"US event", " event"}},
        // Events of no one currency go only with the last currency.
        {"every currency off", {{}, {"USD", "EUR", "ZAR"}}, {}},
        {"a currency of another week", {{}, {"NZD"}}, all},
    };
    const EventList week = ratedWeek();
    // Sorted and without duplicates; the All event and the one without a code add no entry. Hiding
    // all three of these is what "every currency off" does, and only then do those two events go
    // as well.
    EXPECT_EQ(currenciesOf(week), (Titles{"EUR", "USD", "ZAR"}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const EventList shown = filtered(week, c.filter);
        EXPECT_EQ(titlesOf(shown), c.shown);
        EXPECT_EQ(shown.header, week.header);
    }
    // A page rates nothing: the impact toggles do not count.
    EventList page = week;
    // The same events with the same impacts, but rated is off, so hiding High and Medium removes
    // nothing.
    page.rated = false;
    EXPECT_EQ(titlesOf(filtered(page, {{EventImpact::High, EventImpact::Medium}, {}})), all);
}

TEST(TypedPairs, CodesComeFromTheItemsAndFromTypedPairs) {
    // The slash form takes three-letter currencies and gives the calendar's own codes, so EUR
    // becomes EU and JPY becomes JPN, while AUD stays. Text in another form, even with one
    // trailing space as in "EUR/USD ", gives the empty pair, which stands for all pairs.
    const struct {
        const char *text;
        PairCodes codes;
    } cases[] = {
        {"EUR/USD", {"EU", "US"}},
        {"USD/JPY", {"US", "JPN"}},
        {"GBP/USD", {"UK", "US"}},
        {"USD/CHF", {"US", "CH"}},
        {"All", {}},
        {"AUD/USD", {"AUD", "US"}},
        {"USD/CAD", {"US", "CAD"}},
        {"NZD/USD", {"NZD", "US"}},
        {"EUR/GBP", {"EU", "UK"}},
        {"EUR/JPY", {"EU", "JPN"}},
        {"GBP/JPY", {"UK", "JPN"}},
        // Typed: any two codes, in any letter case.
        {"AUD/NZD", {"AUD", "NZD"}},
        {"usd/cad", {"US", "CAD"}},
        {"Chf/Jpy", {"CH", "JPN"}},
        // Anything else takes all pairs, as before.
        {"", {}},
        {"EURUSD", {}},
        {"EUR/USD ", {}},
        {"EU/US", {}},
        {"EUR-USD", {}},
        {"EUR/US1", {}},
        {"all", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pairCodesOfText(c.text), c.codes);
    }
    // Only the first five items are pinned, in their order; the box must hold at least that many
    // for this range to be valid.
    EXPECT_EQ(std::vector<std::string>(pairBoxItems().begin(), pairBoxItems().begin() + 5),
              (std::vector<std::string>{"EUR/USD", "USD/JPY", "GBP/USD", "USD/CHF", "All"}));
    // The empty pair takes an event of any code. Otherwise the match is exact, letter case
    // included: typed text is put into the calendar's form by pairCodesOfText, not here.
    EXPECT_TRUE(pairTakes({}, "ZAR"));
    EXPECT_TRUE(pairTakes({"US", "CAD"}, "CAD"));
    EXPECT_FALSE(pairTakes({"US", "CAD"}, "us"));
}

// An import's character set and HTML text stay with its events through the filters, so the
// list, the panel and the texts read the filtered ones as the whole import.
TEST(EventList, KeepsTheImportsCharacterSetAndHtmlTextThroughTheFilters) {
    // The byte E8 is a letter in windows-1250 but not valid UTF-8 by itself. It must come through
    // unchanged in both cases, as the list carries the bytes with the name of their character set
    // and converts nothing.
    const ListRows rows = {{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
                           {"08:30", {"1/12/2006", "US", "US event", "1", "2"}},
                           {"09:00", {"1/12/2006", "EU", "EU \xE8 event", "3", "4"}}};
    WeeklyCalendar week{rows, {EventImpact::None, EventImpact::High, EventImpact::Low}, 0};
    const struct {
        const char *name;
        EventList list;
        const char *encoding;
        bool htmlText;
        std::vector<EventImpact> impacts;
    } cases[] = {
        {"calendar page",
         eventListOf(CalendarPage{{}, rows, "windows-1250"}),
         "windows-1250",
         true,
         {EventImpact::None, EventImpact::None, EventImpact::None}},
        {"weekly export", eventListOf(week), "UTF-8", false, week.impacts},
    };
    const EventFilter noUsd{{}, {"USD"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ListContent content = c.list.content();
        EXPECT_EQ(content.rows, rows);
        EXPECT_EQ(content.encoding, c.encoding);
        EXPECT_EQ(content.htmlText, c.htmlText);
        EXPECT_FALSE(content.conversion);
        // One impact per row, with None in front for the header. The page has no ratings and gives
        // None throughout.
        EXPECT_EQ(c.list.rowImpacts(), c.impacts);

        const EventList shown = filtered(c.list, noUsd);
        EXPECT_EQ(shown.rows(), (ListRows{rows[0], rows[2]}));
        EXPECT_EQ(shown.encoding, c.encoding);
        EXPECT_EQ(shown.htmlText, c.htmlText);
        // The filter takes out row 1, so its impact must go with it: entries 0 and 2 remain, still
        // in step with the rows.
        EXPECT_EQ(shown.rowImpacts(), (std::vector<EventImpact>{c.impacts[0], c.impacts[2]}));
    }
}

// The choice reads the list's rows as the selection reads the main list's: the first row,
// the header when there is one, is never taken.
TEST(ChosenEvents, AreTheRowsTheSelectionTakes) {
    // The first row has the chosen date and a code of the chosen pair on purpose: it would be
    // taken if the selection did not pass over the first row.
    const ListRows rows = {{"Time", {"1/12/2006", "US", "Header", "", ""}},
                           {"08:30", {"1/12/2006", "US", "US event", "1", "2"}},
                           {"09:00", {"1/12/2006", "EU", "EU event", "3", "4"}},
                           {"10:00", {"2/12/2006", "JPN", "JPN event", "5", "6"}}};
    const EventList list = eventListOf(rows, {}, false);
    const EventChoice choice{"1/12/2006", pairCodesOfText("USD/JPY")};
    const ChosenEvents chosen = chosenEventsOf(list, choice, 2);
    // Positions count events, not rows, so 0 and 2 are rows 1 and 3. The EU event between them is
    // not of the pair.
    EXPECT_EQ(chosen.events, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(chosen.texts,
              SelectEventTexts(choice.date, choice.pair, rows, 2)); // the rows' own selection
    EXPECT_EQ(chosen.texts.size(), 8u);

    // Without a header the first event is the first row, never taken.
    EventList headless = list;
    // Now the US event is the first row and is passed over, though it matches. The JPN event is
    // still 2, because positions do not shift when the header goes.
    headless.header.reset();
    EXPECT_EQ(chosenEventsOf(headless, choice, 0).events, (std::vector<std::size_t>{2}));
    EXPECT_TRUE(chosenEventsOf({}, choice, 0).events.empty());
}

TEST(TodaysDateItem, IsFoundWhateverTheWriting) {
    // Dates are compared as days, so leading zeros do not matter, and a text that is no date, such
    // as "Date", matches no day. The result is a position in the items, or -1 when none is found.
    const std::vector<std::string> items{"1/4/2027", "01/05/2027", "1/6/27", "Date"};
    EXPECT_EQ(dateItemOfDay(items, 2027y / 1 / 4), 0);
    EXPECT_EQ(dateItemOfDay(items, 2027y / 1 / 5), 1);
    EXPECT_EQ(dateItemOfDay(items, 2027y / 1 / 6), -1); // the year 27 is not 2027
    EXPECT_EQ(dateItemOfDay(items, 2027y / 1 / 7), -1);
}

TEST(NextEvent, IsTheFirstEventToCome) {
    const ImportedEvent nfp =
        eventOf("USD", "Non-Farm Employment Change", EventImpact::High, at(2027, 1, 8, 13, 30));
    const ImportedEvent tie =
        eventOf("CAD", "Employment Change", EventImpact::High, at(2027, 1, 8, 13, 30));
    const ImportedEvent sunday =
        eventOf("NZD", "Visitor Arrivals", EventImpact::Low, at(2027, 1, 10, 21, 45));
    ImportedEvent untimed;
    untimed.currency = "USD";
    untimed.title = "Bank Holiday";
    // The Sunday event stands before the Friday ones, so the right answer comes only from
    // comparing instants. The two at 13:30 tie, and the earlier in the list wins; the untimed
    // event is never next.
    const std::vector<const ImportedEvent *> events{&untimed, &sunday, &nfp, &tie};
    const struct {
        const char *name;
        sys_seconds now;
        const ImportedEvent *next;
        // From 23:50 to 13:30 the next day is 13 hours 40 minutes; from Friday 13:31 to Sunday
        // 21:45 it is 56 hours 14 minutes.
        seconds wait;
    } cases[] = {
        {"across midnight, ties in list order", at(2027, 1, 7, 23, 50), &nfp,
         hours(13) + minutes(40)},
        {"at its start it is still next", at(2027, 1, 8, 13, 30), &nfp, seconds(0)},
        {"over the week end", at(2027, 1, 8, 13, 31), &sunday, hours(56) + minutes(14)},
        {"nothing to come", at(2027, 1, 10, 21, 46), nullptr, seconds(0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<NextEvent> next = nextEventOf(events, c.now);
        ASSERT_EQ(next.has_value(), c.next != nullptr);
        if (next) {
            EXPECT_EQ(next->event, c.next);
            EXPECT_EQ(next->wait, c.wait);
        }
    }
    EXPECT_FALSE(nextEventOf({}, at(2027, 1, 1, 0, 0)));
}

TEST(NextEvent, WaitsRoundUpToTheMinute) {
    // The parts are days, hours and minutes. Rounding comes before the split, so one second short
    // of 24 hours is one day and not 23 hours 60 minutes. A negative wait counts as zero.
    EXPECT_EQ(waitPartsOf(seconds(0)), (WaitParts{0, 0, 0}));
    EXPECT_EQ(waitPartsOf(seconds(1)), (WaitParts{0, 0, 1}));
    EXPECT_EQ(waitPartsOf(minutes(125)), (WaitParts{0, 2, 5}));
    EXPECT_EQ(waitPartsOf(hours(24) - seconds(1)), (WaitParts{1, 0, 0}));
    EXPECT_EQ(waitPartsOf(hours(51) + minutes(5)), (WaitParts{2, 3, 5}));
    EXPECT_EQ(waitPartsOf(seconds(-5)), (WaitParts{0, 0, 0}));
}

// Checks every half minute, as the window does, from `from` to `to`.
// "USD 15" for a High event's alert 15 minutes ahead, "EUR medium 15" for a Medium one,
// " late" after a late one.
std::string described(const DueAlert &alert) {
    std::string text = alert.event->currency;
    if (alert.event->impact == EventImpact::Medium)
        text += " medium";
    // Adding 59 before the division rounds seconds up to whole minutes: 870 seconds left gives 929
    // / 60 = 15, while an exact 300 gives 359 / 60 = 5.
    text += " " + std::to_string((alert.remaining.count() + 59) / 60);
    return alert.late ? text + " late" : text;
}

std::vector<std::string> alertsBetween(AlertSchedule &schedule,
                                       const std::vector<const ImportedEvent *> &events,
                                       const AlertOptions &options, sys_seconds from,
                                       sys_seconds to, std::set<std::string> &given) {
    std::vector<std::string> titles;
    // Both ends are checked. The set belongs to the caller, so it can be handed on to a new
    // schedule.
    for (sys_seconds now = from; now <= to; now += seconds(30))
        for (const DueAlert &alert : schedule.check(events, options, now, given)) {
            titles.push_back(described(alert));
            // Recording the key is left to the caller of check. Later checks given this set leave
            // the event out, even those of another schedule.
            given.insert(alertKey(*alert.event));
        }
    return titles;
}

TEST(Alerts, WarnOncePerEventAtTheLeadTime) {
    const ImportedEvent nfp =
        eventOf("USD", "Non-Farm Employment Change", EventImpact::High, at(2027, 1, 8, 13, 30));
    const ImportedEvent zew = eventOf("EUR", "ZEW", EventImpact::Medium, at(2027, 1, 8, 10, 0));
    const ImportedEvent low = eventOf("GBP", "Low one", EventImpact::Low, at(2027, 1, 8, 11, 0));
    const std::vector<const ImportedEvent *> events{&nfp, &zew, &low};
    // The titles come in the order of warning: ZEW at 9:45, before the payrolls at 13:15. The Low
    // event gets no alert in any case.
    const struct {
        const char *name;
        AlertOptions options;
        std::vector<std::string> titles;
    } cases[] = {
        {"High only", {}, {"USD 15"}},
        {"Medium too", {.medium = true}, {"EUR medium 15", "USD 15"}},
        {"an hour before", {.lead = minutes(60)}, {"USD 60"}},
        {"off", {.enabled = false}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AlertSchedule schedule;
        std::set<std::string> given;
        EXPECT_EQ(alertsBetween(schedule, events, c.options, at(2027, 1, 8, 8, 0),
                                at(2027, 1, 8, 14, 0), given),
                  c.titles);
    }
}

TEST(Alerts, FollowImportsRestartsMovesAndSleep) {
    ImportedEvent nfp =
        eventOf("USD", "Non-Farm Employment Change", EventImpact::High, at(2027, 1, 8, 13, 30));
    const std::vector<const ImportedEvent *> events{&nfp};
    // The blocks below build on each other: this set and the event's changing instant carry over,
    // while each block starts a new schedule, as a restart would.
    std::set<std::string> given;
    {
        SCOPED_TRACE("imported five minutes before: at once, not late");
        AlertSchedule schedule;
        // The moment to warn, 13:15, has passed, but this schedule has made no earlier check that
        // could have met it, so the alert is not late.
        const auto due = schedule.check(events, {}, at(2027, 1, 8, 13, 25), given);
        ASSERT_EQ(due.size(), 1u);
        EXPECT_EQ(described(due[0]), "USD 5");
        given.insert(alertKey(nfp));
    }
    {
        SCOPED_TRACE("a restart remembers it");
        AlertSchedule schedule;
        EXPECT_TRUE(alertsBetween(schedule, events, {}, at(2027, 1, 8, 13, 26),
                                  at(2027, 1, 8, 13, 29), given)
                        .empty());
    }
    {
        SCOPED_TRACE("moved half an hour: warns again at its new time");
        // The list holds a pointer to this event, so the schedule sees the new time at once. The
        // key recorded for 13:30 does not hold back the alert for 14:00, due at 13:45.
        nfp.instant = at(2027, 1, 8, 14, 0);
        AlertSchedule schedule;
        EXPECT_EQ(alertsBetween(schedule, events, {}, at(2027, 1, 8, 13, 26),
                                at(2027, 1, 8, 13, 50), given),
                  std::vector<std::string>{"USD 15"});
    }
    {
        SCOPED_TRACE("asleep over the moment to warn: late on wake");
        nfp.instant = at(2027, 1, 9, 13, 30);
        AlertSchedule schedule;
        // This check, 90 minutes ahead, gives nothing but matters: the moment to warn, 13:15, then
        // falls between two checks of one schedule, which makes the alert at 13:24 late.
        EXPECT_TRUE(schedule.check(events, {}, at(2027, 1, 9, 12, 0), given).empty());
        const auto due = schedule.check(events, {}, at(2027, 1, 9, 13, 24), given);
        ASSERT_EQ(due.size(), 1u);
        EXPECT_EQ(described(due[0]), "USD 6 late");
    }
    {
        SCOPED_TRACE("asleep until after the event: dropped");
        nfp.instant = at(2027, 1, 10, 13, 30);
        AlertSchedule schedule;
        EXPECT_TRUE(schedule.check(events, {}, at(2027, 1, 10, 12, 0), given).empty());
        EXPECT_TRUE(schedule.check(events, {}, at(2027, 1, 10, 14, 0), given).empty());
    }
}

TEST(Alerts, KeysOfPastEventsAreForgotten) {
    const ImportedEvent old = eventOf("USD", "Old", EventImpact::High, at(2027, 1, 1, 10, 0));
    const ImportedEvent recent = eventOf("USD", "Recent", EventImpact::High, at(2027, 1, 8, 10, 0));
    // Both events are over by now, but the one from two days ago is kept and the one from nine
    // days ago is dropped, as is a text that is no key.
    const std::set<std::string> kept =
        withoutPastAlerts({alertKey(old), alertKey(recent), "garbage"}, at(2027, 1, 10, 10, 0));
    EXPECT_EQ(kept, std::set<std::string>{alertKey(recent)});
}

} // namespace
} // namespace vantreel
