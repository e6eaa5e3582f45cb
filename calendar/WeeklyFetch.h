#pragma once

#include "calendar/WeeklyCalendar.h"
#include "common/UserText.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vantreel {

// How the program asks a shared, rate-limited server for the weekly export: it keeps the
// last good copy with the time it was fetched and its validators, asks again only once
// the copy is no longer fresh, asks conditionally when it can, and backs off after each
// refusal for as long as the server says, or by a table when it says nothing usable.

using Instant = std::chrono::sys_seconds;

// How long a copy counts as fresh, and how often a shown calendar is fetched again.
inline constexpr std::chrono::minutes defaultFreshTime{15};
inline constexpr std::chrono::minutes shortestFreshTime{5};
inline constexpr std::chrono::minutes defaultRefreshInterval{60};
inline constexpr std::chrono::minutes shortestRefreshInterval{15};

// The last good copy and what the program knows of the server, as kept in the cache.
struct WeeklyCopy {
    std::string url; // the address the record is about
    // When the document was fetched or last confirmed (304); none without a document.
    std::optional<Instant> fetched;
    std::string etag;               // the answer's ETag, as sent
    std::string lastModified;       // the answer's Last-Modified, as sent
    int refusals = 0;               // refusals since the last good answer
    int refusedStatus = 0;          // the HTTP status of the last refusal; 0 for any other kind
    std::optional<Instant> nextTry; // no request before it
    std::string document;           // the export's bytes; empty without a copy

    [[nodiscard]] bool hasDocument() const { return fetched.has_value() && !document.empty(); }

    friend bool operator==(const WeeklyCopy &, const WeeklyCopy &) = default;
};

// The record as stored: a few "name value" lines, then the document's bytes.
[[nodiscard]] std::string serialisedCopy(const WeeklyCopy &copy);

// The record of stored bytes; nothing when they are no record (another file, cut short).
// A document that is no complete weekly export is dropped with its validators, so it
// reads as no copy while the back-off stays.
[[nodiscard]] std::optional<WeeklyCopy> parsedCopy(std::string_view bytes);

// Why the server is not asked while its pause holds: the last refusal's HTTP status where it
// was one, so that a click during the pause reads as the refusal itself did.
[[nodiscard]] UserText waitReasonOf(const WeeklyCopy &copy);

// The pause after the given number of refusals in a row: 15, 30, 60 and then 120 minutes.
[[nodiscard]] std::chrono::minutes backOffAfter(int refusals);

// When a Retry-After value lets the next request go: a number of seconds after now, or an
// HTTP date (httpDateOf, common/InternetDates.h). Nothing for a value that is negative,
// unreadable, in the past or more than a day away, so that the back-off table counts instead.
[[nodiscard]] std::optional<Instant> retryAfterOf(std::string_view value, Instant now);

enum class FetchStep {
    ReadCopy, // the copy is fresh: no request
    Wait,     // the server refused and its time has not come: no request
    Ask,      // send a request, conditional when the copy has validators
};

// What to do now. A record about another address counts as none.
[[nodiscard]] FetchStep planFetch(const WeeklyCopy &copy, std::string_view url, Instant now,
                                  std::chrono::minutes freshTime);

// Whether the request carries If-None-Match / If-Modified-Since.
[[nodiscard]] bool asksConditionally(const WeeklyCopy &copy, std::string_view url);

// What a document that should be a weekly export is.
enum class ExportShape { Complete, Incomplete, Empty, HtmlPage, NoRoot, OtherRoot };

struct ExportCheck {
    ExportShape shape = ExportShape::Empty;
    std::string rootName; // the document element's name, as written
};

// Looks at the document's first element and at its end: a "weeklyevents" root whose end
// tag is missing is an incomplete download, not a shorter week.
[[nodiscard]] ExportCheck checkedExport(std::string_view document);

// One answer of the server, or why there was none.
struct FetchAnswer {
    int status = 0;       // HTTP status; 0 when no answer came
    bool offline = false; // no answer: host not found, connection refused, timeout
    std::string reason;   // the download's own words for a failure, shown as they are
    std::string body;     // of a 2xx answer
    std::string etag;
    std::string lastModified;
    std::string retryAfter;
};

enum class FetchOutcome {
    NewCopy,     // a complete export: shown and kept
    NotModified, // 304: the copy is shown and counts as fetched now
    Refused,     // 429, 403, 503 or a 2xx that is no export: backed off
    Offline,
    Incomplete,
    Failed, // any other failure (HTTP 404, 500, a file that cannot be written, ...)
};

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Failed;
    WeeklyCopy copy;      // the record to keep from now on
    bool changed = false; // whether copy differs from the previous record and is to be stored
    UserText reason;      // why nothing new is shown; empty for NewCopy and NotModified
};

// Judges an answer to a request for url against the previous record.
[[nodiscard]] FetchResult judgedAnswer(const WeeklyCopy &previous, std::string_view url,
                                       const FetchAnswer &answer, Instant now);

// The Sunday that begins the export's week of a day (the week runs Sunday to Saturday).
[[nodiscard]] std::chrono::sys_days weekStartOf(std::chrono::sys_days day);

// Whether every event of the rows (a header row first, as readWeeklyCalendar gives them)
// lies before weekStart, the GMT instant at which this week began; false when no row has
// a date.
[[nodiscard]] bool liesBefore(const ListRows &rows, Instant weekStart);

} // namespace vantreel
