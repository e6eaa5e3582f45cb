/*
 * Checks the rules for fetching the weekly export and keeping a copy of it, without any network or
 * clock: each call gets the current time as an argument. planFetch decides whether to ask, wait or
 * read the copy, and judgedAnswer turns the old copy and the server's answer into a new copy with
 * an outcome. serialisedCopy and parsedCopy carry that record, including its back-off state, from
 * one run to the next. The remaining tests cover the parts these rest on, namely back-off times,
 * Retry-After values, document shapes and week bounds.
 */
#include "calendar/WeeklyFetch.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

using namespace std::chrono;

const std::string url = "https://calendar.example/thisweek.xml";
// A complete export whose last 16 bytes are the end tag and a newline. Tests cut it by counting
// from the end, so a change to its tail moves those cuts: 5 bytes less leaves "</weeklyeve".
const std::string week = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<weeklyevents>\n"
                         "<event><title>CPI</title></event>\n</weeklyevents>\n";
// Mon 11 Jan 2027 10:00:00 GMT.
const Instant monday = sys_days(2027y / January / 11) + hours(10);

// Fields not passed stay at their defaults, so the answer has no validators, no failure reason and
// is not offline unless a wrapper below sets them.
FetchAnswer answerOf(int status, std::string body = {}, std::string retryAfter = {}) {
    FetchAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.retryAfter = std::move(retryAfter);
    return answer;
}

FetchAnswer withEtag(FetchAnswer answer, std::string etag) {
    answer.etag = std::move(etag);
    return answer;
}

// Status 0 stands for a failure before any HTTP status arrived; the 404 case passes its own.
FetchAnswer failureOf(bool offline, std::string reason, int status = 0) {
    FetchAnswer answer = answerOf(status);
    answer.offline = offline;
    answer.reason = std::move(reason);
    return answer;
}

// A record that knows its address and nothing else: no document, no validators and no back-off.
WeeklyCopy recordOf(const std::string &address) {
    WeeklyCopy copy;
    copy.url = address;
    return copy;
}

// A copy in good order, with a complete document, both validators and no refusal, so that a test
// has to set only what it is about.
WeeklyCopy copyFetchedAt(Instant fetched) {
    WeeklyCopy copy;
    copy.url = url;
    copy.fetched = fetched;
    copy.etag = "W/\"abc\"";
    copy.lastModified = "Mon, 11 Jan 2027 09:00:00 GMT";
    copy.document = week;
    return copy;
}

// A click while the server's pause holds reads as the refusal it follows, across a restart.
TEST(WeeklyFetch, AWaitReadsAsTheRefusalItFollows) {
    // A refusing status is named in the text. The HTML page came with status 200, which refuses
    // nothing by itself, so only the general wording is left for it.
    const struct {
        const char *name;
        FetchAnswer answer;
        const char *reason;
    } cases[] = {
        {"429", answerOf(429), "Refused by the server (HTTP 429)"},
        {"503", answerOf(503), "Refused by the server (HTTP 503)"},
        {"an HTML page", answerOf(200, "<!DOCTYPE html><html></html>"), "Server refused"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WeeklyCopy after = judgedAnswer(recordOf(url), url, c.answer, monday).copy;
        // Storing and reading back stands in for the restart: the refused status has to be part of
        // the stored bytes, or the text would lose its HTTP number.
        const std::optional<WeeklyCopy> kept = parsedCopy(serialisedCopy(after));
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(waitReasonOf(*kept).text(), c.reason);
    }
    // A good answer ends the refusal.
    const WeeklyCopy refused = judgedAnswer(recordOf(url), url, answerOf(429), monday).copy;
    // The good answer is judged on top of the refused record, so the stored 429 must be cleared
    // and not just left unused.
    const WeeklyCopy good = judgedAnswer(refused, url, answerOf(200, week), monday).copy;
    EXPECT_EQ(waitReasonOf(good).text(), "Server refused");
}

TEST(WeeklyFetch, TheCopyReadsBackAsStoredAndAnythingElseAsNone) {
    // Sets the back-off fields too, so that the comparison below would notice any of them getting
    // lost.
    WeeklyCopy copy = copyFetchedAt(monday);
    copy.refusals = 2;
    copy.refusedStatus = 429;
    copy.nextTry = monday + minutes(30);
    const std::string stored = serialisedCopy(copy);
    EXPECT_EQ(parsedCopy(stored), copy);

    // Only the back-off, no document yet.
    WeeklyCopy backOffOnly = recordOf(url);
    // The unset fetch time must come back as unset, and the missing document must not make the
    // record unreadable.
    backOffOnly.refusals = 1;
    backOffOnly.nextTry = monday;
    EXPECT_EQ(parsedCopy(serialisedCopy(backOffOnly)), backOffOnly);

    // The stored form has to match its document's length exactly: five bytes too few and one too
    // many both give no copy, rather than a shortened or padded document.
    const struct {
        const char *name;
        std::string bytes;
    } broken[] = {
        {"empty", ""},
        {"another file", week},
        {"cut in the record", stored.substr(0, 60)},
        {"cut in the document", stored.substr(0, stored.size() - 5)},
        {"longer than told", stored + "x"},
    };
    for (const auto &c : broken) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parsedCopy(c.bytes), std::nullopt);
    }

    // A document that is no complete export is no copy, and takes its validators along;
    // the back-off stays.
    WeeklyCopy cut = copy;
    // The cut is made before storing, so the stored length agrees with the document and only the
    // check of the document itself can notice the missing end tag.
    cut.document = week.substr(0, week.size() - 10);
    const std::optional<WeeklyCopy> read = parsedCopy(serialisedCopy(cut));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->hasDocument());
    EXPECT_EQ(read->fetched, std::nullopt);
    // A validator kept without its document could bring a 304, which confirms a copy that is no
    // longer there.
    EXPECT_EQ(read->etag, "");
    // Losing the document must not shorten the pause the server was promised.
    EXPECT_EQ(read->nextTry, copy.nextTry);
    EXPECT_EQ(read->refusals, 2);
}

TEST(WeeklyFetch, BackOffDoublesToTwoHours) {
    // The wait is 15 minutes times two for each refusal after the first, at most 120: the fourth
    // gives 15 * 8 = 120. At 40 refusals plain doubling would be far beyond the cap, and too large
    // for 32 bits.
    EXPECT_EQ(backOffAfter(1), minutes(15));
    EXPECT_EQ(backOffAfter(2), minutes(30));
    EXPECT_EQ(backOffAfter(3), minutes(60));
    EXPECT_EQ(backOffAfter(4), minutes(120));
    EXPECT_EQ(backOffAfter(40), minutes(120));
}

TEST(WeeklyFetch, RetryAfterInSecondsOrAsAnHttpDate) {
    // Whole seconds from 0 to 86400 count from now, and a date may have any of the three HTTP
    // forms. A moment in the past or more than a day ahead is not used: 09:59:59 misses by one
    // second, and 13 January 10:30 is 48.5 hours away. No value means that the caller uses the
    // back-off table.
    const struct {
        const char *value;
        std::optional<Instant> at;
    } cases[] = {
        {"120", monday + seconds(120)},
        {" 0 ", monday},
        {"86400", monday + hours(24)},
        {"Mon, 11 Jan 2027 10:30:00 GMT", monday + minutes(30)},
        {"Monday, 11-Jan-27 10:30:00 GMT", monday + minutes(30)},
        {"Mon Jan 11 10:30:00 2027", monday + minutes(30)},
        // Falls back to the table.
        {"86401", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-60", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"soon", std::nullopt},
        {"Mon, 11 Jan 2027 09:59:59 GMT", std::nullopt}, // in the past
        {"Wed, 13 Jan 2027 10:30:00 GMT", std::nullopt}, // over a day away
        {"Mon, 32 Jan 2027 10:30:00 GMT", std::nullopt},
        {"Mon, 11 Jan 2027 25:30:00 GMT", std::nullopt},
        {"Mon, 11 Foo 2027 10:30:00 GMT", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(retryAfterOf(c.value, monday), c.at);
    }
}

TEST(WeeklyFetch, ARequestGoesOutOnlyWhenTheCopyIsStaleAndTheServerLetsIt) {
    // The copy is two hours old and so stale; only the next-try time holds the request back.
    WeeklyCopy waiting = copyFetchedAt(monday - hours(2));
    waiting.refusals = 1;
    waiting.nextTry = monday + minutes(1);
    WeeklyCopy waited = waiting;
    // A next-try time equal to now counts as reached.
    waited.nextTry = monday;
    // A copy is fresh at 14 minutes and stale at 15. A fresh time of 1 minute is raised to a
    // floor, so a copy of 4 minutes is still read. A fetch time in the future would make the age
    // negative and the copy fresh for too long, so it leads to a request.
    const struct {
        const char *name;
        WeeklyCopy copy;
        minutes freshTime;
        FetchStep step;
    } cases[] = {
        {"no copy", WeeklyCopy{}, defaultFreshTime, FetchStep::Ask},
        {"fresh", copyFetchedAt(monday - minutes(14)), defaultFreshTime, FetchStep::ReadCopy},
        {"stale", copyFetchedAt(monday - minutes(15)), defaultFreshTime, FetchStep::Ask},
        {"fresh time below the floor", copyFetchedAt(monday - minutes(4)), minutes(1),
         FetchStep::ReadCopy},
        {"from the future", copyFetchedAt(monday + hours(1)), defaultFreshTime, FetchStep::Ask},
        {"refused, its time not come", waiting, defaultFreshTime, FetchStep::Wait},
        {"refused, its time come", waited, defaultFreshTime, FetchStep::Ask},
        {"another address",
         [] {
             // Fetched just now and with an hour still to wait: either would prevent a request,
             // but both belong to another address and do not count for this one.
             WeeklyCopy other = copyFetchedAt(monday);
             other.url = "https://moved.example/week.xml";
             other.nextTry = monday + hours(1);
             return other;
         }(),
         defaultFreshTime, FetchStep::Ask},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(planFetch(c.copy, url, monday, c.freshTime), c.step);
    }
    EXPECT_TRUE(asksConditionally(copyFetchedAt(monday), url));
    WeeklyCopy noValidators = copyFetchedAt(monday);
    // Without ETag and Last-Modified there is nothing to send as a condition, although the
    // document is there.
    noValidators.etag.clear();
    noValidators.lastModified.clear();
    EXPECT_FALSE(asksConditionally(noValidators, url));
    EXPECT_FALSE(asksConditionally(recordOf(url), url));
}

TEST(WeeklyFetch, DocumentsAreToldApart) {
    // The root name is given as the document spells it, while the match ignores letter case.
    // Complete needs the root's end, and a comment may follow it. A page known by its doctype
    // gives no root name. The UTF-16 strings pass their length because they contain zero bytes: 2
    // for the mark and 15 characters of 2 bytes make 32.
    const struct {
        const char *name;
        std::string document;
        ExportShape shape;
        const char *root;
    } cases[] = {
        {"whole week", week, ExportShape::Complete, "weeklyevents"},
        {"comment after the root", week + "<!-- served by x -->\n", ExportShape::Complete,
         "weeklyevents"},
        {"no events", "<weeklyevents/>", ExportShape::Complete, "weeklyevents"},
        {"other case", "\xEF\xBB\xBF<WeeklyEvents></WEEKLYEVENTS >", ExportShape::Complete,
         "WeeklyEvents"},
        {"cut after an event", week.substr(0, week.find("</weeklyevents>")),
         ExportShape::Incomplete, "weeklyevents"},
        {"cut in an event", week.substr(0, week.find("CPI")), ExportShape::Incomplete,
         "weeklyevents"},
        {"cut in the end tag", week.substr(0, week.size() - 5), ExportShape::Incomplete,
         "weeklyevents"},
        {"empty", " \r\n", ExportShape::Empty, ""},
        {"refusal page", "<!DOCTYPE html>\n<html><head><title>Request Denied</title>",
         ExportShape::HtmlPage, ""},
        {"page without doctype", "<HTML><body>Forbidden</body></HTML>", ExportShape::HtmlPage,
         "HTML"},
        {"plain text", "Request Denied", ExportShape::NoRoot, ""},
        {"declaration alone", "<?xml version=\"1.0\"?>", ExportShape::NoRoot, ""},
        {"feed", "<?xml version=\"1.0\"?><!-- x --><rss><channel/></rss>", ExportShape::OtherRoot,
         "rss"},
        {"UTF-16LE", std::string("\xFF\xFE<\0w\0e\0e\0k\0l\0y\0e\0v\0e\0n\0t\0s\0/\0>\0", 32),
         ExportShape::Complete, "weeklyevents"},
        {"UTF-16BE cut",
         std::string("\xFE\xFF\0<\0w\0e\0e\0k\0l\0y\0e\0v\0e\0n\0t\0s\0>\0<\0e", 34),
         ExportShape::Incomplete, "weeklyevents"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ExportCheck check = checkedExport(c.document);
        EXPECT_EQ(check.shape, c.shape);
        EXPECT_EQ(check.rootName, c.root);
    }
}

TEST(WeeklyFetch, AnswersAreJudged) {
    const WeeklyCopy previous = copyFetchedAt(monday - hours(1));
    // Each case is judged at the same moment, monday, so the expected times below are offsets from
    // it.
    const auto judged = [&](FetchAnswer answer, const WeeklyCopy &before) {
        return judgedAnswer(before, url, answer, monday);
    };

    // A new week replaces the copy and its validators, and ends the back-off.
    WeeklyCopy refusedBefore = previous;
    // Three refusals whose pause ended a minute ago: the state in which a request goes out again.
    refusedBefore.refusals = 3;
    refusedBefore.nextTry = monday - minutes(1);
    const std::string newWeek = "<weeklyevents><event/></weeklyevents>";
    FetchResult result = judged(withEtag(answerOf(200, newWeek), "\"new\""), refusedBefore);
    EXPECT_EQ(result.outcome, FetchOutcome::NewCopy);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.copy.document, newWeek);
    EXPECT_EQ(result.copy.fetched, monday);
    EXPECT_EQ(result.copy.etag, "\"new\"");
    // The answer had no Last-Modified. The old value must go, since it described the document just
    // replaced.
    EXPECT_EQ(result.copy.lastModified, "");
    EXPECT_EQ(result.copy.refusals, 0);
    EXPECT_EQ(result.copy.nextTry, std::nullopt);
    EXPECT_EQ(result.reason.text(), "");

    // 304 confirms the copy.
    result = judged(answerOf(304), previous);
    EXPECT_EQ(result.outcome, FetchOutcome::NotModified);
    EXPECT_EQ(result.copy.document, week);
    // The fetch time moves to now, so the copy counts as fresh again although its document is an
    // hour old.
    EXPECT_EQ(result.copy.fetched, monday);
    // The 304 brought no ETag of its own, so the old one is kept.
    EXPECT_EQ(result.copy.etag, previous.etag);

    // Refusals back off, by Retry-After when it is usable and by the table otherwise.
    const struct {
        const char *name;
        FetchAnswer answer;
        // Chooses the back-off when Retry-After is missing or unusable: with 3 refusals before,
        // this is the fourth, which waits 120 minutes. 999999 seconds is over a day, so with one
        // refusal before it falls back to 30 minutes. A usable value is taken as it is, even past
        // the table's cap: 14:05 is 4 hours 5 minutes away.
        int refusalsBefore;
        Instant nextTry;
        const char *reason;
    } refusals[] = {
        {"429 in seconds", answerOf(429, "", "600"), 0, monday + minutes(10),
         "Refused by the server (HTTP 429)"},
        {"429 as a date", answerOf(429, "", "Mon, 11 Jan 2027 14:05:00 GMT"), 0,
         monday + hours(4) + minutes(5), "Refused by the server (HTTP 429)"},
        {"429 absurd", answerOf(429, "", "999999"), 1, monday + minutes(30),
         "Refused by the server (HTTP 429)"},
        {"403", answerOf(403), 0, monday + minutes(15), "Refused by the server (HTTP 403)"},
        {"503 third", answerOf(503), 2, monday + minutes(60), "Refused by the server (HTTP 503)"},
        {"HTML at 200", answerOf(200, "<html><title>Request Denied</title></html>"), 3,
         monday + minutes(120), "Not a weekly calendar export (an HTML page)"},
        {"empty body", answerOf(200), 0, monday + minutes(15),
         "Not a weekly calendar export (an empty answer)"},
        {"another root", answerOf(200, "<rss/>"), 0, monday + minutes(15),
         "Not a weekly calendar export (the root element <rss>)"},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.name);
        WeeklyCopy before = previous;
        before.refusals = c.refusalsBefore;
        result = judged(c.answer, before);
        EXPECT_EQ(result.outcome, FetchOutcome::Refused);
        // Only the back-off fields differ from before, but that is enough to report the record as
        // changed.
        EXPECT_TRUE(result.changed);
        EXPECT_EQ(result.copy.refusals, c.refusalsBefore + 1);
        EXPECT_EQ(result.copy.nextTry, c.nextTry);
        EXPECT_EQ(result.copy.document, week) << "the copy stays";
        EXPECT_EQ(result.reason.text(), c.reason);
    }

    // Faults change nothing.
    const struct {
        // The first 80 bytes hold the root's start tag but not its end, so the answer counts as
        // cut short and not as a refusal.
        const char *name;
        FetchAnswer answer;
        FetchOutcome outcome;
        const char *reason;
    } faults[] = {
        {"cut short", answerOf(200, week.substr(0, 80)), FetchOutcome::Incomplete,
         "Incomplete weekly calendar export"},
        {"offline", failureOf(true, "Connection refused"), FetchOutcome::Offline,
         "Offline (Connection refused)"},
        {"not found", failureOf(false, "HTTP 404 Not Found", 404), FetchOutcome::Failed,
         "HTTP 404 Not Found"},
    };
    for (const auto &c : faults) {
        SCOPED_TRACE(c.name);
        result = judged(c.answer, previous);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_FALSE(result.changed);
        // The whole record is compared: a fault neither adds to the refusals nor sets a next-try
        // time, and it does not renew the fetch time.
        EXPECT_EQ(result.copy, previous);
        EXPECT_EQ(result.reason.text(), c.reason);
    }

    // The record of another address is not carried over.
    WeeklyCopy moved = previous;
    moved.url = "https://old.example/week.xml";
    moved.refusals = 3;
    result = judged(answerOf(429), moved);
    EXPECT_EQ(result.copy.url, url);
    // Counting starts afresh for the new address: 1, not 3 + 1.
    EXPECT_EQ(result.copy.refusals, 1);
    EXPECT_FALSE(result.copy.hasDocument());
}

TEST(WeeklyFetch, TheWeekRunsFromSunday) {
    // A Sunday starts its own week, and the Saturday six days later still belongs to it. Friday 1
    // January 2027 goes back across the year's end to 27 December.
    EXPECT_EQ(weekStartOf(sys_days(2027y / January / 10)), sys_days(2027y / January / 10));
    EXPECT_EQ(weekStartOf(sys_days(2027y / January / 16)), sys_days(2027y / January / 10));
    EXPECT_EQ(weekStartOf(sys_days(2027y / January / 1)), sys_days(2026y / December / 27));

    // The week that began Sunday 10 January at 05:00 GMT (midnight in New York).
    const Instant weekStart = sys_days(2027y / January / 10) + hours(5);
    const auto rowsOf = [](std::initializer_list<std::pair<const char *, const char *>> events) {
        // The header row comes first, as in a calendar that was read, so an empty event list still
        // gives one row.
        ListRows rows{{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}}};
        for (const auto &[time, date] : events)
            rows.push_back({time, {date, "US", "x", "", ""}});
        return rows;
    };
    // True only if the events all lie before the start: 04:59 is the last minute before 05:00. In
    // the third check a single event at 05:00 exactly makes it false. A row without a clock time
    // is judged by its date.
    EXPECT_TRUE(liesBefore(rowsOf({{"13:30", "1/4/2027"}, {"04:59", "1/10/2027"}}), weekStart));
    EXPECT_TRUE(liesBefore(rowsOf({{"All Day", "1/9/2027"}}), weekStart));
    EXPECT_FALSE(liesBefore(rowsOf({{"13:30", "1/4/2027"}, {"05:00", "1/10/2027"}}), weekStart));
    EXPECT_FALSE(liesBefore(rowsOf({{"All Day", "1/11/2027"}}), weekStart));
    // With no events, or with a date that cannot be read, nothing shows that the week is over, so
    // the answer is false.
    EXPECT_FALSE(liesBefore(rowsOf({}), weekStart));
    EXPECT_FALSE(liesBefore(rowsOf({{"13:30", "soon"}}), weekStart));
}

} // namespace
} // namespace vantreel
