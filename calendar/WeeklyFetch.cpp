/*
 * Holds the rules for fetching the weekly export and for keeping the last copy of it, without any
 * network or file access; the current moment is passed in. A stored record is read by parsedCopy,
 * planFetch decides between waiting, using the copy and asking, and asksConditionally tells
 * whether the request can refer to the copy. judgedAnswer then makes the next record from the
 * answer, and serialisedCopy writes it out. checkedExport serves both reading and judging, so a
 * document is kept only when it is complete. liesBefore works on the finished list rows instead.
 */
#include "calendar/WeeklyFetch.h"

#include "calendar/DayTicks.h"
#include "common/Ascii.h"
#include "common/InternetDates.h"
#include "common/Text.h"
#include "xml/Charset.h"

#include <charconv>

namespace vantreel {

namespace {

using namespace std::chrono;

// The first line of a stored record. parsedCopy compares it exactly, so changing this text makes
// existing records unreadable.
constexpr std::string_view copyHeading = "Vantreel weekly calendar copy 1";
// A longer wait asked for by the server is ignored, and the program's own back-off applies.
constexpr seconds longestRetryAfter = hours(24);

// The whole text must be the number: "12x", an empty text and a value too large for long long all
// give nothing. A leading '-' is accepted, so callers check the range themselves.
std::optional<long long> numberOf(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// A value stays on its line.
std::string oneLine(std::string_view value) {
    std::string line(value);
    // A line end inside a value would cut it short, and parsedCopy would take the rest for another
    // field.
    std::erase(line, '\n');
    return line;
}

// No instant is written as an empty value, which instantOfText reads back as no instant.
std::string instantText(const std::optional<Instant> &instant) {
    return instant ? std::to_string(instant->time_since_epoch().count()) : std::string();
}

std::optional<Instant> instantOfText(std::string_view text) {
    const std::optional<long long> value = numberOf(text);
    if (!value)
        return std::nullopt;
    return Instant(seconds(*value));
}

// Cuts the next line off text; nothing when no line end is left.
std::optional<std::string_view> nextLine(std::string_view &text) {
    // The line is a view into the caller's buffer, without its line end. When no line end is left,
    // the text stays as it was.
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
}

// Peels trailing comments and processing instructions off one by one, with the blanks between
// them. Each pass shortens the text, and an ending without its opening mark stops the loop.
std::string_view withoutEndingComments(std::string_view text) {
    for (;;) {
        text = trimmed(text);
        std::size_t start = std::string_view::npos;
        if (text.ends_with("-->"))
            start = text.rfind("<!--");
        else if (text.ends_with("?>"))
            start = text.rfind("<?");
        if (start == std::string_view::npos)
            return text;
        text = text.substr(0, start);
    }
}

// Skips what may stand before the document element: blanks, the declaration, processing
// instructions, comments and a document type. False when one of them is not closed.
bool skipProlog(std::string_view &text, bool &htmlDoctype) {
    // Each pass removes one construct from the front, so on success the text begins at the
    // document element or is empty.
    for (;;) {
        text = trimmed(text);
        std::string_view end;
        if (text.starts_with("<?"))
            end = "?>";
        else if (text.starts_with("<!--"))
            end = "-->";
        else if (startsWithIgnoringCase(text, "<!DOCTYPE")) {
            // Set before the end is searched for, so an HTML document type is noticed even when it
            // is cut off.
            htmlDoctype = startsWithIgnoringCase(
                trimmed(text.substr(std::string_view("<!DOCTYPE").size())), "html");
            // An internal subset ends at "]>", a plain declaration at its first '>'.
            const std::size_t close = text.find('>');
            const std::size_t subset = text.find('[');
            // A '[' counts only before the first '>'; a later one belongs to the content. When
            // there is none, npos is not less than any position and the plain end is used.
            end = subset < close ? "]>" : ">";
        } else
            return true;
        const std::size_t at = text.find(end);
        if (at == std::string_view::npos)
            return false;
        text.remove_prefix(at + end.size());
    }
}

bool isNameByte(char c) {
    return !isBlankByte(c) && c != '/' && c != '>' && c != '<';
}

UserText refusedByServer(int status) {
    return {VANTREEL_TEXT("Refused by the server (HTTP %1)"), {std::to_string(status)}};
}

} // namespace

// The document comes last and with its size, so it may hold line ends and any other bytes
// unescaped. The fields before it are one line each: name, blank, value.
std::string serialisedCopy(const WeeklyCopy &copy) {
    std::string text(copyHeading);
    text += '\n';
    const auto add = [&text](std::string_view name, std::string_view value) {
        text += std::string(name) + ' ' + oneLine(value) + '\n';
    };
    add("url", copy.url);
    add("fetched", instantText(copy.fetched));
    add("etag", copy.etag);
    add("last-modified", copy.lastModified);
    add("refusals", std::to_string(copy.refusals));
    add("refused-status", std::to_string(copy.refusedStatus));
    add("next-try", instantText(copy.nextTry));
    add("document", std::to_string(copy.document.size()));
    return text + copy.document;
}

// Gives nothing when the form is broken: another heading, a line without a blank, a size that does
// not match or no document line. Unknown names are skipped, and the fields before the document may
// come in any order.
std::optional<WeeklyCopy> parsedCopy(std::string_view bytes) {
    if (nextLine(bytes) != copyHeading)
        return std::nullopt;
    WeeklyCopy copy;
    for (;;) {
        const std::optional<std::string_view> line = nextLine(bytes);
        if (!line)
            return std::nullopt;
        // An empty value still has its blank, as in "etag ", so a line without one was not written
        // by serialisedCopy.
        const std::size_t space = line->find(' ');
        if (space == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = line->substr(0, space);
        const std::string_view value = line->substr(space + 1);
        if (name == "url")
            copy.url = value;
        else if (name == "fetched")
            copy.fetched = instantOfText(value);
        else if (name == "etag")
            copy.etag = value;
        else if (name == "last-modified")
            copy.lastModified = value;
        else if (name == "refusals")
            copy.refusals = static_cast<int>(std::clamp(numberOf(value).value_or(0), 0LL, 1000LL));
        else if (name == "refused-status")
            copy.refusedStatus =
                static_cast<int>(std::clamp(numberOf(value).value_or(0), 0LL, 999LL));
        else if (name == "next-try")
            copy.nextTry = instantOfText(value);
        else if (name == "document") {
            const std::optional<long long> size = numberOf(value);
            // The bytes now begin right behind the size line, so a record that was cut short or
            // has something appended is refused.
            if (!size || *size < 0 || static_cast<unsigned long long>(*size) != bytes.size())
                return std::nullopt;
            copy.document = bytes;
            break;
        }
    }
    // The etag and date go with the damaged document: kept, they could bring a 304 for a text that
    // is no longer here. The refusals and the next try stay, so a running wait still holds.
    if (!copy.document.empty() && checkedExport(copy.document).shape != ExportShape::Complete) {
        copy.document.clear();
        copy.etag.clear();
        copy.lastModified.clear();
    }
    // Without a document there is no moment at which it was fetched.
    if (copy.document.empty())
        copy.fetched.reset();
    return copy;
}

// The status is 0 when the refusal came from the content of an answer and not from its HTTP
// status.
UserText waitReasonOf(const WeeklyCopy &copy) {
    if (copy.refusedStatus > 0)
        return refusedByServer(copy.refusedStatus);
    return {VANTREEL_TEXT("Server refused"), {}};
}

// 15, 30 and 60 minutes for the first three refusals in a row, then 120 for each further one.
minutes backOffAfter(int refusals) {
    if (refusals <= 1)
        return minutes(15);
    if (refusals == 2)
        return minutes(30);
    if (refusals == 3)
        return minutes(60);
    return minutes(120);
}

// The header holds either a number of seconds or an HTTP date. Nothing is returned for an
// unreadable value, a moment before now or one more than 24 hours ahead: 86400 is taken, 86401 is
// not.
std::optional<Instant> retryAfterOf(std::string_view value, Instant now) {
    const std::string_view text = trimmed(value);
    std::optional<Instant> at;
    if (isDigits(text)) {
        // More digits than a day's seconds need are absurd, and would overflow.
        if (text.size() > 9)
            return std::nullopt;
        // At most nine digits are left here, so numberOf has a value.
        at = now + seconds(*numberOf(text));
    } else
        at = httpDateOf(text);
    if (!at || *at < now || *at - now > longestRetryAfter)
        return std::nullopt;
    return at;
}

// The order of the tests matters. A record of another address says nothing about this one, so its
// wait does not count; a wait still running comes before freshness, so even a fresh copy gives
// Wait.
FetchStep planFetch(const WeeklyCopy &copy, std::string_view url, Instant now, minutes freshTime) {
    if (copy.url != url)
        return FetchStep::Ask;
    // At the very moment of the next try, asking is allowed again.
    if (copy.nextTry && now < *copy.nextTry)
        return FetchStep::Wait;
    // A copy from the future (the clock was set back) is not taken as fresh.
    if (copy.hasDocument() && *copy.fetched <= now &&
        now - *copy.fetched < std::max(freshTime, minutes(shortestFreshTime)))
        return FetchStep::ReadCopy;
    // Reached without a document, with a copy dated in the future, or once its age has reached the
    // fresh time, which is never taken as less than shortestFreshTime.
    return FetchStep::Ask;
}

// Needs a document as well as an etag or a date: a 304 answer carries no content, so it helps only
// when the copy is there.
bool asksConditionally(const WeeklyCopy &copy, std::string_view url) {
    return copy.url == url && copy.hasDocument() &&
           !(copy.etag.empty() && copy.lastModified.empty());
}

// Tells the shape of a document from its first and last markup without parsing what lies between.
// The root's name is returned as written, for messages, and is empty when none was reached.
ExportCheck checkedExport(std::string_view document) {
    // The markup is looked at in single bytes: a document of wider code units
    // (UTF-16, UTF-32) is read into UTF-8 first.
    const TCharsetMark mark = charsetMarkOf(document.substr(0, 256));
    // The text may become a view into this string, which therefore has to live as long as the text
    // is used.
    std::string wide;
    std::string_view text = document.substr(mark.markSize);
    if (codeUnitSize(mark.name) > 1) {
        try {
            wide = convertedToUTF8(text, mark.name);
            text = wide;
        } catch (const EEncodingError &) {
            // Left as it is: the shape seen in its bytes is all there is to tell.
        }
    }
    // A mark still in front would keep the text from beginning with '<', and the root would not be
    // found.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (isBlank(text))
        return {ExportShape::Empty, {}};
    bool htmlDoctype = false;
    const bool prologClosed = skipProlog(text, htmlDoctype);
    // Tested before the unclosed prolog, so that a cut-off HTML page is still reported as one.
    if (htmlDoctype)
        return {ExportShape::HtmlPage, {}};
    // The size is checked before the second byte is read. A text that begins with "</" or "<>" has
    // no root name.
    if (!prologClosed || !text.starts_with('<') || text.size() < 2 || !isNameByte(text[1]))
        return {ExportShape::NoRoot, {}};
    // The text begins at the root's '<': for "<weeklyevents>" the name ends at 13, which leaves
    // the 12 letters from position 1.
    const std::size_t nameEnd =
        std::find_if_not(text.begin() + 1, text.end(), isNameByte) - text.begin();
    // A copy and not a view, as the text may lie in the local converted string.
    std::string name(text.substr(1, nameEnd - 1));
    if (equalsIgnoringCase(name, "html"))
        return {ExportShape::HtmlPage, std::move(name)};
    if (!equalsIgnoringCase(name, "weeklyevents"))
        return {ExportShape::OtherRoot, std::move(name)};

    // The document must end with the root's end tag, behind which only comments and
    // processing instructions may stand.
    const std::string_view body = withoutEndingComments(text);
    const std::size_t endTag = body.rfind("</");
    bool closed = false;
    if (endTag != std::string_view::npos && body.ends_with('>')) {
        // Takes the name between "</" and the final '>': in "<a></a>" the end tag starts at 3 and
        // the size is 7, so one character is cut out at 5.
        const std::string_view tag = trimmed(body.substr(endTag + 2, body.size() - endTag - 3));
        closed = equalsIgnoringCase(tag, name);
    }
    // A root written as one empty-element tag is a week without events.
    if (!closed && body.ends_with("/>") && body.find('<', 1) == std::string_view::npos)
        closed = true;
    return {closed ? ExportShape::Complete : ExportShape::Incomplete, std::move(name)};
}

// Makes the next record from the previous one and an answer. Success and 304 end a row of
// refusals, a refusal lengthens it and sets the next try, and a fault leaves the record untouched.
// The old document survives all but a complete new one or a change of address.
FetchResult judgedAnswer(const WeeklyCopy &previous, std::string_view url,
                         const FetchAnswer &answer, Instant now) {
    FetchResult result;
    // A record about another address starts over.
    WeeklyCopy copy = previous;
    if (previous.url != url) {
        copy = {};
        copy.url = url;
    }
    // The count goes up before the back-off is looked up, so a first refusal waits 15 minutes. A
    // usable Retry-After goes before the back-off. The limit of 1000 is the one parsedCopy
    // applies.
    const auto refuse = [&](UserText reason, int status = 0) {
        copy.refusals = std::min(copy.refusals + 1, 1000);
        copy.refusedStatus = status;
        copy.nextTry =
            retryAfterOf(answer.retryAfter, now).value_or(now + backOffAfter(copy.refusals));
        result.outcome = FetchOutcome::Refused;
        result.reason = std::move(reason);
    };
    const auto isSuccess = answer.status >= 200 && answer.status < 300;

    // A 304 counts only with a document at hand; otherwise it falls through to the last two
    // branches.
    if (answer.status == 304 && copy.hasDocument()) {
        result.outcome = FetchOutcome::NotModified;
        copy.fetched = now;
        copy.refusals = 0;
        copy.refusedStatus = 0;
        copy.nextTry.reset();
        // An etag or date missing from a 304 leaves the stored one in place, as the document is
        // still the same.
        if (!answer.etag.empty())
            copy.etag = answer.etag;
        if (!answer.lastModified.empty())
            copy.lastModified = answer.lastModified;
    } else if (answer.status == 429 || answer.status == 403 || answer.status == 503) {
        refuse(refusedByServer(answer.status), answer.status);
    } else if (isSuccess) {
        const ExportCheck check = checkedExport(answer.body);
        // A successful status is not enough: an answer with the wrong content counts as a refusal
        // and backs off too, but without a status.
        switch (check.shape) {
        case ExportShape::Complete:
            result.outcome = FetchOutcome::NewCopy;
            copy.document = answer.body;
            copy.fetched = now;
            // Taken over even when empty, since the old values belong to the document just
            // replaced.
            copy.etag = answer.etag;
            copy.lastModified = answer.lastModified;
            copy.refusals = 0;
            copy.refusedStatus = 0;
            copy.nextTry.reset();
            break;
        // A cut-off export sets no wait; the record goes back to the previous one below.
        case ExportShape::Incomplete:
            result.outcome = FetchOutcome::Incomplete;
            result.reason = {VANTREEL_TEXT("Incomplete weekly calendar export"), {}};
            break;
        case ExportShape::Empty:
            refuse({VANTREEL_TEXT("Not a weekly calendar export (an empty answer)"), {}});
            break;
        case ExportShape::HtmlPage:
            refuse({VANTREEL_TEXT("Not a weekly calendar export (an HTML page)"), {}});
            break;
        case ExportShape::NoRoot:
            refuse({VANTREEL_TEXT("Not a weekly calendar export (no root element)"), {}});
            break;
        case ExportShape::OtherRoot:
            refuse({VANTREEL_TEXT("Not a weekly calendar export (the root element <%1>)"),
                    {check.rootName}});
            break;
        }
    } else if (answer.offline) {
        result.outcome = FetchOutcome::Offline;
        result.reason = {VANTREEL_TEXT("Offline (%1)"), {answer.reason}};
    } else {
        result.outcome = FetchOutcome::Failed;
        result.reason = {"%1", {answer.reason}};
    }
    // A fault says nothing about the copy or the server's patience.
    if (result.outcome == FetchOutcome::Incomplete || result.outcome == FetchOutcome::Offline ||
        result.outcome == FetchOutcome::Failed)
        copy = previous;
    // Compared after a fault has restored the record, so a fault gives no change, even when the
    // address was new.
    result.changed = copy != previous;
    result.copy = std::move(copy);
    return result;
}

// The difference is 0 to 6 days, so a Sunday is its own week's start: Wednesday 2027-01-06 gives
// 2027-01-03.
sys_days weekStartOf(sys_days day) {
    return day - (weekday(day) - Sunday);
}

// True when at least one row has a valid date and all such rows lie before the week's start. Rows
// without a usable date are passed over.
bool liesBefore(const ListRows &rows, Instant weekStart) {
    bool anyDated = false;
    // Row 0 is the header.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const ListRow &row = rows[i];
        if (row.subItems.empty())
            continue;
        // Dates are month/day/year, as the rows write them.
        const std::string &date = row.subItems[0];
        const std::size_t first = date.find('/');
        const std::size_t second = first == std::string::npos ? first : date.find('/', first + 1);
        if (second == std::string::npos)
            continue;
        const auto m = numberOf(std::string_view(date).substr(0, first));
        const auto d = numberOf(std::string_view(date).substr(first + 1, second - first - 1));
        const auto y = numberOf(std::string_view(date).substr(second + 1));
        // The ranges are checked before the casts, which could otherwise turn a large number into
        // a valid-looking one.
        if (!m || !d || !y || *m < 1 || *m > 12 || *d < 1 || *d > 31 || *y < 1 || *y > 9999)
            continue;
        const year_month_day ymd{std::chrono::year(static_cast<int>(*y)),
                                 std::chrono::month(static_cast<unsigned>(*m)),
                                 std::chrono::day(static_cast<unsigned>(*d))};
        // Catches days that their month lacks, such as 2/30.
        if (!ymd.ok())
            continue;
        anyDated = true;
        // An untimed event counts from the start of its day.
        const Instant at = Instant(sys_days(ymd).time_since_epoch()) +
                           minutes(minuteOfDayOf(row.caption).value_or(0));
        // One event at or after the start settles it.
        if (at >= weekStart)
            return false;
    }
    // A list without any dated row is not called old.
    return anyDated;
}

} // namespace vantreel
