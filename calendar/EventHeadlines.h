#pragma once

#include "calendar/EventList.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vantreel {

// A headline as the events see it: when it was dated (nothing when its date could not be
// read) and the currencies it names (CurrencyTagger), sorted.
struct TaggedHeadline {
    std::optional<std::chrono::sys_seconds> time;
    std::vector<std::string> currencies;
};

// How far from an event its headlines may be dated: from `before` ahead of it to `after`
// past it, both ends included.
struct HeadlineWindow {
    std::chrono::minutes before{60};
    std::chrono::minutes after{120};

    friend bool operator==(const HeadlineWindow &, const HeadlineWindow &) = default;
};

[[nodiscard]] bool withinWindow(std::chrono::sys_seconds headline, std::chrono::sys_seconds event,
                                const HeadlineWindow &window);

// The currencies whose headlines an event takes: its own, or, for an event of no one
// currency (the export's "All", none), those of the chosen pair.
[[nodiscard]] std::vector<std::string>
headlineCurrenciesOf(const ImportedEvent &event, const std::vector<std::string> &pairCurrencies);

// The headlines of each event, as positions in `headlines`, by time (ties in their
// order): those dated within the window of the event's instant and tagged with one of its
// currencies (headlineCurrenciesOf). An event without an instant, and a headline without a
// time, take part in none.
[[nodiscard]] std::vector<std::vector<std::size_t>>
headlinesOfEvents(const std::vector<const ImportedEvent *> &events,
                  const std::vector<TaggedHeadline> &headlines,
                  const std::vector<std::string> &pairCurrencies, const HeadlineWindow &window);

// The event a headline came with, for its tooltip.
struct NearbyEvent {
    const ImportedEvent *event = nullptr;
    // How far the headline is from the event, either way, in minutes rounded up.
    std::chrono::minutes distance{0};
};

// Of the events of the pair (pairTakes of `codes`), the nearest one whose headlines the
// headline is among (headlinesOfEvents); the first in list order among equally near ones.
[[nodiscard]] std::optional<NearbyEvent>
nearbyEventOf(const TaggedHeadline &headline, const std::vector<const ImportedEvent *> &events,
              const PairCodes &codes, const HeadlineWindow &window);

// The currencies of the pair's codes (currencyOfCode); none for all pairs.
[[nodiscard]] std::vector<std::string> pairCurrenciesOf(const PairCodes &codes);

} // namespace vantreel
