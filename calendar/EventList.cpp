/*
 * Turns the raw rows of either kind of import into typed events, and answers questions about them:
 * which ones a filter shows, which a date and pair choose, and which comes next. Both imports go
 * through the eventListOf that takes rows, which reads the instant and currency once and keeps the
 * original texts beside them. rows() can therefore rebuild the calendar rows, and chosenEventsOf
 * hands those to the row selection and maps the result back to events. Events are passed on by
 * pointer in places, so the list must outlive such results.
 */
#include "calendar/EventList.h"

#include "calendar/DayTicks.h"
#include "common/Ascii.h"
#include "common/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace vantreel {

namespace {

using namespace std::chrono;

// Only codes that differ from the first two letters of scheme need not be guessed here: a code
// missing from this table is used as its own currency.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> namedCodes{{
    {"US", "USD"},
    {"EU", "EUR"},
    {"UK", "GBP"},
    {"JPN", "JPY"},
    {"CH", "CHF"},
}};

// The limit of four characters keeps the value far inside an int. Leading zeros are accepted, so
// "03" gives 3, but a trailing character makes the whole text fail.
std::optional<int> numberOf(std::string_view digits) {
    int value = 0;
    if (digits.empty() || digits.size() > 4)
        return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// A text with a third slash fails too, because the rest after the second slash is read as the year
// and must be a number throughout.
std::optional<year_month_day> dayOf(std::string_view date) {
    const std::size_t first = date.find('/');
    const std::size_t second = first == std::string_view::npos ? first : date.find('/', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto month = numberOf(date.substr(0, first));
    const auto day = numberOf(date.substr(first + 1, second - first - 1));
    const auto year = numberOf(date.substr(second + 1));
    if (!month || !day || !year)
        return std::nullopt;
    const year_month_day ymd{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                             std::chrono::day(unsigned(*day))};
    // Refuses days that the calendar does not have, such as 2/30/2024.
    return ymd.ok() ? std::optional(ymd) : std::nullopt;
}

// No one currency: shown while any currency is.
bool concernsEveryCurrency(const std::string &currency) {
    return currency.empty() || currency == "All";
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::optional<year_month_day> ImportedEvent::day() const {
    return dayOf(date);
}

ListRows EventList::rows() const {
    ListRows all;
    all.reserve(events.size() + 1);
    if (header)
        all.push_back(*header);
    for (const ImportedEvent &event : events)
        all.push_back(event.row());
    return all;
}

// Must keep the same order and header rule as rows(), since the two results are matched by
// position.
std::vector<EventImpact> EventList::rowImpacts() const {
    std::vector<EventImpact> impacts;
    impacts.reserve(events.size() + 1);
    if (header)
        impacts.push_back(EventImpact::None);
    for (const ImportedEvent &event : events)
        impacts.push_back(event.impact);
    return impacts;
}

EventList eventListOf(const CalendarPage &page) {
    // No impacts are passed, so each event gets None.
    EventList list = eventListOf(page.rows, {}, false);
    list.encoding = page.encoding;
    list.htmlText = true;
    return list;
}

EventList eventListOf(const WeeklyCalendar &calendar) {
    EventList list = eventListOf(calendar.rows, calendar.impacts, true);
    list.encoding = "UTF-8";
    return list;
}

std::string currencyOfCode(std::string_view code) {
    for (const auto &[written, currency] : namedCodes)
        if (code == written)
            return std::string(currency);
    return std::string(code);
}

std::optional<sys_seconds> instantOf(std::string_view time, std::string_view date) {
    const std::optional<int> minute = minuteOfDayOf(time);
    const std::optional<year_month_day> day = dayOf(date);
    if (!minute || !day)
        return std::nullopt;
    // A time of "24:00" adds 1440 minutes and so gives the first moment of the next day.
    return sys_seconds(sys_days(*day)) + minutes(*minute);
}

EventList eventListOf(const ListRows &rows, const std::vector<EventImpact> &impacts, bool rated) {
    EventList list;
    list.rated = rated;
    if (rows.empty())
        return list;
    list.header = rows.front();
    list.events.reserve(rows.size() - 1);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // The impacts count the header as well, so the row index r serves both lists without a
        // shift.
        const ListRow &row = rows[r];
        // A row with too few sub-items gives empty texts instead of reading past its end.
        const auto sub = [&](std::size_t i) {
            return i < row.subItems.size() ? row.subItems[i] : std::string();
        };
        // The code is kept beside the currency made from it, because row() must write the code
        // back and the pair selection compares codes.
        ImportedEvent event{.time = row.caption,
                            .date = sub(0),
                            .instant = instantOf(row.caption, sub(0)),
                            .currency = currencyOfCode(sub(1)),
                            .code = sub(1),
                            .impact = r < impacts.size() ? impacts[r] : EventImpact::None,
                            .title = sub(2),
                            .forecast = sub(3),
                            .previous = sub(4)};
        list.events.push_back(std::move(event));
    }
    return list;
}

std::vector<std::string> currenciesOf(const EventList &list) {
    // The set both sorts the currencies and drops repeats.
    std::set<std::string> found;
    for (const ImportedEvent &event : list.events)
        if (!concernsEveryCurrency(event.currency))
            found.insert(event.currency);
    return {found.begin(), found.end()};
}

EventList filtered(const EventList &list, const EventFilter &filter) {
    if (filter.showsAll())
        return list;
    // The fields are copied one by one, so a field added to EventList must be copied here too, or
    // it is lost once a filter is set.
    EventList shown;
    shown.header = list.header;
    shown.rated = list.rated;
    shown.encoding = list.encoding;
    shown.htmlText = list.htmlText;
    // Whether the events of no one currency show is the same for all of them.
    const bool anyCurrencyShown =
        filter.hiddenCurrencies.empty() ||
        std::ranges::any_of(currenciesOf(list), [&](const std::string &currency) {
            return !filter.hiddenCurrencies.contains(currency);
        });
    for (const ImportedEvent &event : list.events) {
        // In a rated list an event with impact None still passes, even if None is among the hidden
        // impacts.
        if (list.rated && event.impact != EventImpact::None &&
            filter.hiddenImpacts.contains(event.impact))
            continue;
        // If the list has USD and EUR, hiding USD alone leaves the "All" events in place; hiding
        // both takes them away.
        if (concernsEveryCurrency(event.currency)
                ? !anyCurrencyShown
                : filter.hiddenCurrencies.contains(event.currency))
            continue;
        shown.events.push_back(event);
    }
    return shown;
}

// The first five positions must match the cases of PairCodesOf, as pairCodesOfText passes the
// index on. "All" at index 4 falls to its default and gives no codes.
const std::vector<std::string> &pairBoxItems() {
    static const std::vector<std::string> items{"EUR/USD", "USD/JPY", "GBP/USD", "USD/CHF",
                                                "All",     "AUD/USD", "USD/CAD", "NZD/USD",
                                                "EUR/GBP", "EUR/JPY", "GBP/JPY"};
    return items;
}

PairCodes pairCodesOfText(std::string_view text) {
    const std::vector<std::string> &items = pairBoxItems();
    const auto item = std::ranges::find(items, text);
    if (item != items.end() && item - items.begin() < 5)
        return PairCodesOf(int(item - items.begin()));
    // Another item, or a typed pair: two codes of three letters around '/'.
    const std::string_view pair = text;
    // Seven characters with the slash at index 3 leave exactly three on each side. The later box
    // items, such as "AUD/USD", also come through here.
    if (pair.size() != 7 || pair[3] != '/' || !std::ranges::all_of(pair.substr(0, 3), isLetter) ||
        !std::ranges::all_of(pair.substr(4), isLetter))
        return {};
    std::string upper(pair);
    std::ranges::transform(upper, upper.begin(), [](char c) { return asciiUpper(c); });
    return {countryCodeOf(upper.substr(0, 3)), countryCodeOf(upper.substr(4))};
}

bool pairTakes(const PairCodes &codes, std::string_view code) {
    return codes.first.empty() || code == codes.first || code == codes.second;
}

int dateItemOfDay(const std::vector<std::string> &items, year_month_day day) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (dayOf(items[i]) == day)
            return int(i);
    return -1;
}

WaitParts waitPartsOf(seconds wait) {
    // Adding 59 before the division rounds up, and a negative wait counts as zero. For 90061
    // seconds the total is 1502 minutes, which gives 1 day, 1 hour and 2 minutes.
    const long long total = (std::max<long long>(wait.count(), 0) + 59) / 60;
    return {total / (24 * 60), total / 60 % 24, total % 60};
}

std::optional<NextEvent> nextEventOf(const std::vector<const ImportedEvent *> &events,
                                     sys_seconds now) {
    const ImportedEvent *next = nullptr;
    // An event that starts exactly now still counts, with a wait of zero. The strict comparison
    // keeps the earlier one in the list on a tie.
    for (const ImportedEvent *event : events)
        if (event->instant && *event->instant >= now && (!next || *event->instant < *next->instant))
            next = event;
    if (!next)
        return std::nullopt;
    return NextEvent{next, *next->instant - now};
}

ChosenEvents chosenEventsOf(const EventList &list, const EventChoice &choice, int leftOut) {
    // Both calls below get these same rows and the same choice, so the positions and the texts
    // describe the same events in the same order.
    const ListRows rows = list.rows();
    ChosenEvents chosen{takenRowsOf(choice.date, choice.pair, rows),
                        SelectEventTexts(choice.date, choice.pair, rows, leftOut)};
    // The rows are the header, when there is one, then the events.
    if (list.header)
        for (std::size_t &row : chosen.events)
            --row;
    return chosen;
}

} // namespace vantreel
