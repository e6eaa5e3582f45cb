#pragma once

#include "calendar/CalendarImport.h"
#include "calendar/EventSelection.h"
#include "calendar/WeeklyCalendar.h"
#include "common/ListContent.h"
#include "common/ListRow.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// One event of an import, typed once when the import is read. The texts are the row's
// bytes exactly; the instant and the currency are read off them.
struct ImportedEvent {
    std::string time; // as the row writes it, GMT
    std::string date; // month/day/year as the row writes it
    // The moment the event starts, when the time is a clock time and the date a day.
    std::optional<std::chrono::sys_seconds> instant;
    std::string currency; // "USD", "EUR", ...: the code the row compares, read back
    std::string code;     // the country code as the row writes it (US, EU, ...)
    EventImpact impact = EventImpact::None;
    std::string title;
    std::string forecast;
    std::string previous;

    // The calendar event row: caption the time; sub-items date, code, title, forecast,
    // previous.
    [[nodiscard]] ListRow row() const { return {time, {date, code, title, forecast, previous}}; }
    // The day of the date text, when it is one.
    [[nodiscard]] std::optional<std::chrono::year_month_day> day() const;
};

// The events of one import, in the import's order, behind the first row that the
// readers of calendar rows skip.
struct EventList {
    // The first row of the import (the header of the weekly export, the first group of
    // cells of a calendar page); none when the import gave no rows.
    std::optional<ListRow> header;
    std::vector<ImportedEvent> events;
    // Whether the import rates impacts; a calendar page does not.
    bool rated = false;
    // The character set of the texts' bytes, and whether they are HTML text (a calendar
    // page's cells are).
    std::string encoding;
    bool htmlText = false;

    // The rows the import gives: the header, then one row per event.
    [[nodiscard]] ListRows rows() const;
    // The rows as a list shows them.
    [[nodiscard]] ListContent content() const { return {rows(), encoding, htmlText, {}, {}}; }
    // The impact of each row: None for the header, then the events'.
    [[nodiscard]] std::vector<EventImpact> rowImpacts() const;
    [[nodiscard]] bool empty() const { return !header && events.empty(); }
};

// The events of a calendar page's import: unrated, in the page's character set, HTML text.
[[nodiscard]] EventList eventListOf(const CalendarPage &page);
// The events of the weekly export: rated, read into UTF-8 with their entities decoded.
[[nodiscard]] EventList eventListOf(const WeeklyCalendar &calendar);

// The currency a country code of the rows stands for: US USD, EU EUR, UK GBP, JPN JPY,
// CH CHF; any other code as written.
[[nodiscard]] std::string currencyOfCode(std::string_view code);

// The instant of a GMT time text "HH:MM" on a month/day/year date text; nothing when
// either is not one.
[[nodiscard]] std::optional<std::chrono::sys_seconds> instantOf(std::string_view time,
                                                                std::string_view date);

// The list of an import's rows: the first row is the header, each further one an event,
// with the impact of the same position (the header's included) or None.
[[nodiscard]] EventList eventListOf(const ListRows &rows, const std::vector<EventImpact> &impacts,
                                    bool rated);

// Which events the list, the date box, the panel, the day strip, the script, the alerts
// and the export show. The default shows everything. The impact toggles count only for
// an import that rates impacts, and never hide an unrated event. An event without a
// currency, or of the export's "All", concerns no one currency: it is hidden only when
// every currency of the import is.
struct EventFilter {
    std::set<EventImpact> hiddenImpacts;
    std::set<std::string> hiddenCurrencies;

    [[nodiscard]] bool showsAll() const {
        return hiddenImpacts.empty() && hiddenCurrencies.empty();
    }

    friend bool operator==(const EventFilter &, const EventFilter &) = default;
};

// The currencies of the list's events that the currency menu offers, sorted, once each;
// without the empty one and the export's "All".
[[nodiscard]] std::vector<std::string> currenciesOf(const EventList &list);

// The list with only the events the filter shows; the header stays.
[[nodiscard]] EventList filtered(const EventList &list, const EventFilter &filter);

// The items of the pair box, in order: the five it always had, then the other majors.
[[nodiscard]] const std::vector<std::string> &pairBoxItems();

// The country codes that the pair box's text chooses. An item of the box, exactly, gives
// its two currencies (the first five as PairCodesOf of their index; "All" none). Other
// text of two three-letter currency codes around '/' ("AUD/NZD", "usd/cad") gives those
// currencies, letter case ignored, as the rows write them (countryCodeOf). Any other text
// gives no codes: all pairs, as a text that names no item always did.
[[nodiscard]] PairCodes pairCodesOfText(std::string_view text);

// Whether the pair's codes take an event of this country code: all when the first is
// empty, else either of the two, exactly.
[[nodiscard]] bool pairTakes(const PairCodes &codes, std::string_view code);

// The index of the date item whose day is the given one; -1 when none is.
[[nodiscard]] int dateItemOfDay(const std::vector<std::string> &items,
                                std::chrono::year_month_day day);

// What the panel and the script show of a list: the date box's text as the rows' bytes,
// and the country codes of the pair box's text.
struct EventChoice {
    std::string date;
    PairCodes pair;

    friend bool operator==(const EventChoice &, const EventChoice &) = default;
};

// What the choice takes of a list, read off the list's rows by the selection's rules (the
// first row never taken): the events' positions in list.events, in list order, and their
// rows' texts as SelectEventTexts gives them, without the last `leftOut` sub-items of each.
struct ChosenEvents {
    std::vector<std::size_t> events;
    std::vector<std::string> texts;
};
[[nodiscard]] ChosenEvents chosenEventsOf(const EventList &list, const EventChoice &choice,
                                          int leftOut);

// The first event from `now` on (ties in list order), and how long until it starts.
// Events without an instant are never next.
struct NextEvent {
    const ImportedEvent *event = nullptr;
    std::chrono::seconds wait{0};
};
[[nodiscard]] std::optional<NextEvent> nextEventOf(const std::vector<const ImportedEvent *> &events,
                                                   std::chrono::sys_seconds now);

// A wait in whole days, hours and minutes, rounded up to the minute.
struct WaitParts {
    long long days = 0;
    long long hours = 0;
    long long minutes = 0;

    friend bool operator==(const WaitParts &, const WaitParts &) = default;
};
[[nodiscard]] WaitParts waitPartsOf(std::chrono::seconds wait);

} // namespace vantreel
