// The headlines beside the events on a week of 500 events and 10,000 headlines: the
// tagging of each headline's title and description with its currencies, the placing of the
// tagged headlines beside the events, and both together.
#include "calendar/EventHeadlines.h"
#include "feed/CurrencyWords.h"

#include <benchmark/benchmark.h>

namespace vantreel {
namespace {

using namespace std::chrono;

struct Headline {
    std::string title;
    std::string description;
    sys_seconds time;
};

// Midnight UTC at the start of Monday 4 January 2027. Headlines and events both take their times
// as offsets from it.
const sys_seconds weekStart = sys_days(year(2027) / 1 / 4);

// Headlines spread over the week, in the words of a forex news site, about one in three
// naming no currency of the table.
std::vector<Headline> headlinesOf(int count) {
    static const char *const titles[] = {
        "Fed's Powell says rates stay higher for longer",
        "EUR/USD slips below 1.0850 as the dollar firms",
        "Bank of England holds; sterling steady",
        "Oil rises on supply worries",
        "USDJPY jumps after BoJ keeps its yield target",
        "Eurozone PMI beats expectations",
        "Fedora and other releases of the week",
        "Gold extends gains ahead of US data",
    };
    std::vector<Headline> headlines;
    // The modulus has to match the number of titles above, as a larger one would read past the
    // array. The number in brackets makes each title a different string.
    for (int i = 0; i < count; ++i)
        headlines.push_back({titles[i % 8] + std::string(" (") + std::to_string(i) + ")",
                             "Markets react to the latest figures; analysts at a large bank "
                             "expect more volatility in the sessions ahead, while traders "
                             "watch the calendar for the next release of the week.",
                             weekStart + seconds(i * 7 * 24 * 3600 / count)});
    return headlines;
}

// Sets only the currency and the instant. With 500 events the step is 432,000 / 500 = 864 seconds,
// so the last one falls 431,136 seconds after weekStart, late on Friday.
std::vector<ImportedEvent> eventsOf(int count) {
    static const char *const currencies[] = {"USD", "EUR", "GBP", "JPY", "CHF", "AUD", "CAD"};
    std::vector<ImportedEvent> events(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        events[std::size_t(i)].currency = currencies[i % 7];
        events[std::size_t(i)].instant = weekStart + seconds(i * 5 * 24 * 3600 / count);
    }
    return events;
}

// Gives one result per headline, in the same order, keeping the time and dropping the text. All
// three benchmarks tag through it, so their figures can be compared.
std::vector<TaggedHeadline> tagged(const CurrencyTagger &tagger,
                                   const std::vector<Headline> &headlines) {
    std::vector<TaggedHeadline> result;
    // Keeps the regrowing of the vector out of the measured time.
    result.reserve(headlines.size());
    for (const Headline &headline : headlines)
        result.push_back(
            {headline.time, tagger.currenciesOf(headline.title, headline.description)});
    return result;
}

// The tagger and the headlines are made before the loop, so the time covers the tagging and the
// making and freeing of the result vector.
void tag(benchmark::State &state) {
    const CurrencyTagger tagger(currencyWordsOf(builtInCurrencyWordsText()));
    const auto headlines = headlinesOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tagged(tagger, headlines));
}
BENCHMARK(tag)->Name("Tag")->Arg(10'000)->Unit(benchmark::kMillisecond);

// Tagging happens once, ahead of the loop, which leaves only the placing to be timed.
void place(benchmark::State &state) {
    const CurrencyTagger tagger(currencyWordsOf(builtInCurrencyWordsText()));
    const auto headlines = tagged(tagger, headlinesOf(int(state.range(0))));
    const auto events = eventsOf(int(state.range(1)));
    // These point into events, which therefore must not grow or go away while the loop runs.
    std::vector<const ImportedEvent *> pointers;
    for (const ImportedEvent &event : events)
        pointers.push_back(&event);
    for (auto _ : state)
        benchmark::DoNotOptimize(headlinesOfEvents(pointers, headlines, {"EUR", "USD"}, {}));
}
BENCHMARK(place)->Name("Place")->Args({10'000, 500})->Unit(benchmark::kMillisecond);

void tagAndPlace(benchmark::State &state) {
    const auto headlines = headlinesOf(int(state.range(0)));
    const auto events = eventsOf(int(state.range(1)));
    std::vector<const ImportedEvent *> pointers;
    for (const ImportedEvent &event : events)
        pointers.push_back(&event);
    // Unlike in Tag, the tagger is built anew in each turn, so the time also covers preparing the
    // built-in currency words and can exceed the sum of Tag and Place.
    for (auto _ : state) {
        const CurrencyTagger tagger(currencyWordsOf(builtInCurrencyWordsText()));
        benchmark::DoNotOptimize(
            headlinesOfEvents(pointers, tagged(tagger, headlines), {"EUR", "USD"}, {}));
    }
}
BENCHMARK(tagAndPlace)->Name("TagAndPlace")->Args({10'000, 500})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantreel

BENCHMARK_MAIN();
