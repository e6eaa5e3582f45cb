/*
 * Matches calendar events with news headlines in both directions: headlinesOfEvents lists the
 * headlines of each event, and nearbyEventOf finds the closest event for one headline. Both ask
 * for a time inside the window and a shared currency, and both get an event's currencies from
 * headlineCurrenciesOf. The first searches an index sorted by time, while the second walks the
 * events and calls withinWindow, so a change to the window's bounds must be made in both places.
 */
#include "calendar/EventHeadlines.h"

#include <algorithm>
#include <numeric>

namespace vantreel {

namespace {

using namespace std::chrono;

// The binary search relies on the headline's currencies being sorted; in an unsorted list a
// currency could be missed.
bool namesOneOf(const TaggedHeadline &headline, const std::vector<std::string> &currencies) {
    return std::any_of(currencies.begin(), currencies.end(), [&](const std::string &currency) {
        return std::binary_search(headline.currencies.begin(), headline.currencies.end(), currency);
    });
}

bool ofNoOneCurrency(const ImportedEvent &event) {
    return event.currency.empty() || event.currency == "All";
}

} // namespace

bool withinWindow(sys_seconds headline, sys_seconds event, const HeadlineWindow &window) {
    return headline >= event - window.before && headline <= event + window.after;
}

std::vector<std::string> headlineCurrenciesOf(const ImportedEvent &event,
                                              const std::vector<std::string> &pairCurrencies) {
    // With all pairs chosen the pair's currencies are empty, so an event of no one currency then
    // takes no headlines.
    if (ofNoOneCurrency(event))
        return pairCurrencies;
    return {event.currency};
}

std::vector<std::string> pairCurrenciesOf(const PairCodes &codes) {
    std::vector<std::string> currencies;
    for (const std::string *code : {&codes.first, &codes.second})
        if (!code->empty())
            currencies.push_back(currencyOfCode(*code));
    return currencies;
}

std::vector<std::vector<std::size_t>>
headlinesOfEvents(const std::vector<const ImportedEvent *> &events,
                  const std::vector<TaggedHeadline> &headlines,
                  const std::vector<std::string> &pairCurrencies, const HeadlineWindow &window) {
    // The dated headlines by time once, so each event reads only those of its window.
    std::vector<std::size_t> byTime;
    // A headline without currencies can match no event, and leaving out those without a time lets
    // the code below read the time unchecked.
    for (std::size_t index = 0; index < headlines.size(); ++index)
        if (headlines[index].time && !headlines[index].currencies.empty())
            byTime.push_back(index);
    std::stable_sort(byTime.begin(), byTime.end(), [&](std::size_t a, std::size_t b) {
        return *headlines[a].time < *headlines[b].time;
    });
    // Runs parallel to the events: one without an instant keeps an empty list at its position.
    std::vector<std::vector<std::size_t>> result(events.size());
    for (std::size_t at = 0; at < events.size(); ++at) {
        const ImportedEvent &event = *events[at];
        if (!event.instant)
            continue;
        const std::vector<std::string> currencies = headlineCurrenciesOf(event, pairCurrencies);
        // With the default window an event at 12:00 starts at the first headline from 11:00 on and
        // stops after the last one at or before 14:00.
        auto first = std::lower_bound(
            byTime.begin(), byTime.end(), *event.instant - window.before,
            [&](std::size_t index, sys_seconds from) { return *headlines[index].time < from; });
        for (; first != byTime.end() && *headlines[*first].time <= *event.instant + window.after;
             ++first)
            if (namesOneOf(headlines[*first], currencies))
                result[at].push_back(*first);
    }
    return result;
}

std::optional<NearbyEvent> nearbyEventOf(const TaggedHeadline &headline,
                                         const std::vector<const ImportedEvent *> &events,
                                         const PairCodes &codes, const HeadlineWindow &window) {
    if (!headline.time)
        return std::nullopt;
    const std::vector<std::string> pairCurrencies = pairCurrenciesOf(codes);
    std::optional<NearbyEvent> nearest;
    for (const ImportedEvent *event : events) {
        if (!event->instant || !pairTakes(codes, event->code) ||
            !withinWindow(*headline.time, *event->instant, window) ||
            !namesOneOf(headline, headlineCurrenciesOf(*event, pairCurrencies)))
            continue;
        const seconds apart = *headline.time > *event->instant ? *headline.time - *event->instant
                                                               : *event->instant - *headline.time;
        // The comparison is on rounded minutes, so headlines 61 and 119 seconds away from two
        // events both count as 2, and the event listed first stays.
        const minutes distance = ceil<minutes>(apart);
        if (!nearest || distance < nearest->distance)
            nearest = NearbyEvent{event, distance};
    }
    return nearest;
}

} // namespace vantreel
