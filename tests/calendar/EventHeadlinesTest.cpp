/*
 * Pins how dated headlines are matched to calendar events by time and currency. The tests go from
 * the plain window check, withinWindow, to headlinesOfEvents, which gives each event the positions
 * of its headlines, and then to nearbyEventOf, which goes the other way, from one headline to its
 * closest event. The helpers build UTC moments in January 2027 and events with just the fields the
 * matching is tested on. Events are passed by pointer, and results are compared by position or by
 * address, so the local events must stay in place while a test runs.
 */
#include "calendar/EventHeadlines.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

using namespace std::chrono;
using Positions = std::vector<std::size_t>;

sys_seconds at(int day, int hour, int minute, int second = 0) {
    return sys_days(year(2027) / 1 / day) + hours(hour) + minutes(minute) + seconds(second);
}

ImportedEvent event(std::string currency, std::string code, std::optional<sys_seconds> instant,
                    std::string title = "Event") {
    ImportedEvent result;
    result.currency = std::move(currency);
    result.code = std::move(code);
    result.instant = instant;
    result.title = std::move(title);
    return result;
}

TEST(HeadlineWindow, TakesFromBeforeToAfterWithBothEnds) {
    // Under the default window {} the ends lie one hour before and two hours after the release:
    // 12:30:00 and 15:30:00 are within, 12:29:59 and 15:30:01 are not. A window of zero minutes
    // still takes the exact moment of the release.
    const sys_seconds release = at(8, 13, 30);
    const struct {
        sys_seconds headline;
        HeadlineWindow window;
        bool within;
    } cases[] = {
        {at(8, 12, 30), {}, true},
        {at(8, 12, 29, 59), {}, false},
        {at(8, 13, 30), {}, true},
        {at(8, 15, 30), {}, true},
        {at(8, 15, 30, 1), {}, false},
        {at(8, 13, 0), {minutes(15), minutes(15)}, false},
        {at(8, 13, 15), {minutes(15), minutes(15)}, true},
        {at(8, 13, 30), {minutes(0), minutes(0)}, true},
        {at(8, 13, 31), {minutes(0), minutes(0)}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.headline - release).count());
        EXPECT_EQ(withinWindow(c.headline, release, c.window), c.within);
    }
}

TEST(HeadlinesOfEvents, TakeTheEventsCurrencyWithinTheWindowAcrossMidnight) {
    const ImportedEvent nfp = event("USD", "US", at(8, 13, 30));
    const ImportedEvent lateEur = event("EUR", "EU", at(9, 0, 30));
    const ImportedEvent all = event("All", "All", at(8, 13, 30));
    const ImportedEvent untimed = event("USD", "US", std::nullopt);
    const std::vector<TaggedHeadline> headlines{
        {at(8, 13, 45), {"USD"}},       // 0: with NFP
        {at(8, 12, 29), {"USD"}},       // 1: too early
        {at(8, 23, 50), {"EUR"}},       // 2: the day before the late event
        {at(8, 13, 0), {"EUR", "USD"}}, // 3: with NFP, before it
        {std::nullopt, {"USD"}},        // 4: no date
        {at(8, 13, 30), {}},            // 5: no currency
        {at(9, 2, 30), {"EUR"}},        // 6: the late event's last minute
        {at(8, 14, 0), {"JPY"}},        // 7: another currency
        {at(8, 13, 30), {"USD"}},       // 8: at the event, same time as 5
    };
    const auto found =
        headlinesOfEvents({&nfp, &lateEur, &all, &untimed}, headlines, {"EUR", "USD"}, {});
    // One inner list per event, in the order the events were passed, with its positions sorted by
    // time and not by input order: 3 at 13:00, 8 at 13:30, 0 at 13:45. The All event takes
    // headlines of either currency of the pair but not the JPY one, and an untimed event keeps its
    // place with an empty list.
    EXPECT_EQ(found, (std::vector<Positions>{{3, 8, 0}, {2, 6}, {3, 8, 0}, {}}));
    // Under all pairs an event of no one currency takes none.
    EXPECT_EQ(headlinesOfEvents({&all}, headlines, {}, {}), (std::vector<Positions>{{}}));
}

TEST(HeadlinesOfEvents, FollowAnEventWhoseTimeMoves) {
    ImportedEvent release = event("USD", "US", at(8, 13, 30));
    const std::vector<TaggedHeadline> headlines{{at(8, 13, 40), {"USD"}}, {at(8, 16, 0), {"USD"}}};
    EXPECT_EQ(headlinesOfEvents({&release}, headlines, {}, {}), (std::vector<Positions>{{0}}));
    // The window is now 13:30 to 16:30 and holds both headlines. At 17:00 it starts at 16:00,
    // exactly the second headline's time, and the first drops out.
    release.instant = at(8, 14, 30);
    EXPECT_EQ(headlinesOfEvents({&release}, headlines, {}, {}), (std::vector<Positions>{{0, 1}}));
    release.instant = at(8, 17, 0);
    EXPECT_EQ(headlinesOfEvents({&release}, headlines, {}, {}), (std::vector<Positions>{{1}}));
}

TEST(NearbyEvent, IsTheNearestEventOfThePairThatTakesTheHeadline) {
    const ImportedEvent nfp = event("USD", "US", at(8, 13, 30), "Non-Farm Employment Change");
    const ImportedEvent ecb = event("EUR", "EU", at(8, 12, 45), "ECB Press Conference");
    const ImportedEvent boj = event("JPY", "JPN", at(8, 13, 50), "BoJ");
    const std::vector<const ImportedEvent *> events{&nfp, &ecb, &boj};
    const PairCodes eurUsd{"EU", "US"};
    const struct {
        const char *name;
        TaggedHeadline headline;
        PairCodes codes;
        const ImportedEvent *event;
        // Whole minutes without a sign, rounded up: 13:54:30 is 24.5 minutes after the release and
        // gives 25, and 13:05, which is before it, gives 25 too.
        int distance;
    } cases[] = {
        {"after the release", {at(8, 13, 54, 30), {"USD"}}, eurUsd, &nfp, 25},
        {"before the release", {at(8, 13, 5), {"USD"}}, eurUsd, &nfp, 25},
        {"nearer the other", {at(8, 13, 0), {"EUR", "USD"}}, eurUsd, &ecb, 15},
        {"at the release", {at(8, 13, 30), {"USD"}}, eurUsd, &nfp, 0},
        {"not of the pair", {at(8, 13, 50), {"JPY"}}, eurUsd, nullptr, 0},
        {"of another pair", {at(8, 13, 50), {"JPY"}}, {"US", "JPN"}, &boj, 0},
        {"too late", {at(8, 15, 31), {"USD"}}, eurUsd, nullptr, 0},
        {"no date", {std::nullopt, {"USD"}}, eurUsd, nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto nearby = nearbyEventOf(c.headline, events, c.codes, {});
        ASSERT_EQ(nearby.has_value(), c.event != nullptr);
        if (nearby) {
            EXPECT_EQ(nearby->event, c.event);
            EXPECT_EQ(nearby->distance, minutes(c.distance));
        }
    }
}

} // namespace
} // namespace vantreel
