/*
 * Checks how the text of a weekly calendar export becomes list rows. The first tests take the
 * field converters one at a time (time, date, currency, impact) through tables of inputs and
 * expected results. The later ones pass whole documents to readWeeklyCalendar and compare its
 * rows, its impacts and its count of undated events. The helpers at the top build those documents
 * from event elements, so the expected rows lean on the helpers' default field values. Documents
 * that cannot be read as an export are expected to throw an Error with an exact message.
 */
#include "calendar/WeeklyCalendar.h"

#include "common/Errors.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace vantreel {
namespace {

// The declared set matters wherever a title holds a byte above 127: \x8A is read through
// windows-1252. The case for an undeclared set cuts this string off by its size, so it has to stay
// at the very front of exportOf's result.
const std::string declaration = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n";

// An export of the given event elements.
std::string exportOf(const std::string &events) {
    return declaration + "<weeklyevents>\n" + events + "</weeklyevents>\n";
}

// One event element with its children in the export's usual order, all CDATA.
std::string eventOf(const std::string &time, const std::string &title = "Event",
                    const std::string &date = "01-05-2027") {
    // The fixed values show up in the expectations: USD is listed as "US", Low is the impact, and
    // the empty forecast and previous give two empty cells. The arguments go into CDATA unescaped,
    // so a title must not contain "]]>".
    return "<event><title><![CDATA[" + title + "]]></title><country><![CDATA[USD]]></country>" +
           "<date><![CDATA[" + date + "]]></date><time><![CDATA[" + time +
           "]]></time><impact><![CDATA[Low]]></impact><forecast /><previous />" +
           "<url><![CDATA[https://calendar.example/e]]></url></event>\n";
}

TEST(WeeklyCalendar, TimesBecomeTwentyFourHourClockTimes) {
    // An empty optional means that the text is no clock time. Hours run from 1 to 12 and minutes
    // need exactly two digits below 60, with am or pm after them. 12 counts as 0 before the half
    // of the day is added: "12:05am" gives 00:05, "12:30pm" gives 0 + 12 = 12:30, and "1:30pm"
    // gives 1 + 12 = 13:30.
    const struct {
        const char *time;
        std::optional<std::string> clock;
    } cases[] = {
        {"1:30pm", "13:30"},
        {"12:05am", "00:05"},
        {"12:30pm", "12:30"},
        {"12:00am", "00:00"},
        {"11:59pm", "23:59"},
        {"9:00am", "09:00"},
        {"10:15am", "10:15"},
        {"01:45am", "01:45"},
        {"1:30PM", "13:30"},
        {" 8:15 am ", "08:15"},
        {"All Day", {}},
        {"Tentative", {}},
        {"", {}},
        {"13:30", {}},
        {"0:30am", {}},
        {"13:00pm", {}},
        {"1:60pm", {}},
        {"1:5pm", {}},
        {"1:305pm", {}},
        {":30pm", {}},
        {"100:30pm", {}},
        {"1:30xm", {}},
        {"1:30", {}},
        {"Day 2", {}},
    };
    for (const auto &c : cases) {
        // The cases share one assertion line, so the trace tells which input failed.
        SCOPED_TRACE(c.time);
        EXPECT_EQ(clockTimeOf(c.time), c.clock);
    }
}

TEST(WeeklyCalendar, DatesBecomeMonthDayYearWithoutLeadingZeros) {
    // Month and day may have one or two digits, the year has exactly four and keeps its zeros, as
    // in 1/1/0001. Blanks around the date are dropped. The day is checked against its own month
    // and year: 29 February passes in 2028, a leap year, and fails in 2027.
    const struct {
        const char *date;
        std::optional<std::string> calendarDate;
    } cases[] = {
        {"01-05-2027", "1/5/2027"},
        {"12-31-2026", "12/31/2026"},
        {"10-10-2027", "10/10/2027"},
        {"1-5-2027", "1/5/2027"},
        {" 01-05-2027\t", "1/5/2027"},
        {"02-29-2028", "2/29/2028"},
        {"01-01-0001", "1/1/0001"},
        {"12-31-9999", "12/31/9999"},
        // No day of the calendar.
        {"02-30-2027", {}},
        {"02-29-2027", {}},
        {"04-31-2027", {}},
        {"13-01-2027", {}},
        {"00-00-0000", {}},
        {"00-05-2027", {}},
        {"01-00-2027", {}},
        {"01-01-0000", {}},
        // Not the export's form.
        {"2027-01-05", {}},
        {"2027/01/05", {}},
        {"01/05/2027", {}},
        {"001-05-2027", {}},
        {"01-05-27", {}},
        {"01-05-02027", {}},
        {"01-01-99999999999999999999", {}},
        {"-1-01-2027", {}},
        {"+1-01-2027", {}},
        {"01-05-2027-1", {}},
        {"01-05", {}},
        {"01-x5-2027", {}},
        {"01--2027", {}},
        {"01-05-2027 x", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(calendarDateOf(c.date), c.calendarDate);
    }
}

TEST(WeeklyCalendar, CurrenciesBecomeThePairBoxCodes) {
    // Only some codes are renamed; others, such as ZAR, pass through as they are. Blanks are
    // trimmed but the letter case counts, so "usd" is not taken for USD and stays "usd".
    const struct {
        const char *currency;
        const char *code;
    } cases[] = {
        {"USD", "US"},   {"EUR", "EU"},  {"GBP", "UK"},  {"JPY", "JPN"}, {"CHF", "CH"},
        {"AUD", "AUD"},  {"CAD", "CAD"}, {"NZD", "NZD"}, {"CNY", "CNY"}, {"All", "All"},
        {" USD ", "US"}, {"usd", "usd"}, {"ZAR", "ZAR"}, {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.currency);
        EXPECT_EQ(countryCodeOf(c.currency), c.code);
    }
}

TEST(WeeklyCalendar, ImpactWordsAreRead) {
    // Unlike currencies, impact words match in either letter case. An empty or unknown word gives
    // None and is no error.
    const struct {
        const char *word;
        EventImpact impact;
    } cases[] = {
        {"High", EventImpact::High},         {"Medium", EventImpact::Medium},
        {"Low", EventImpact::Low},           {"Holiday", EventImpact::Holiday},
        {" high ", EventImpact::High},       {"", EventImpact::None},
        {"Non-Economic", EventImpact::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(impactOf(c.word), c.impact);
    }
}

TEST(WeeklyCalendar, EventsWithoutAClockTimeAreListedAsWritten) {
    // Event e has a date but neither time, country nor impact; f has an empty time and no date.
    // The time alone never removes an event here, only the missing date does.
    const WeeklyCalendar calendar = readWeeklyCalendar(
        exportOf(eventOf("All Day", "a") + eventOf("1:30pm", "b") + eventOf("Tentative", "c") +
                 eventOf("", "d") + "<event><title>e</title><date>01-05-2027</date></event>\n" +
                 "<event><title>f</title><time/></event>\n" + eventOf("13:30", "g") +
                 eventOf("12:05am", "h")));

    // Rows follow the document's order, not the clock: h at 00:05 stays last. A row's caption is
    // the time, followed by date, pair, title, forecast and previous. The 13:30 of g has no am or
    // pm, so it is copied as text, while b's was converted from 1:30pm.
    EXPECT_EQ(calendar.rows, (ListRows{weeklyHeaderRow(),
                                       {"All Day", {"1/5/2027", "US", "a", "", ""}},
                                       {"13:30", {"1/5/2027", "US", "b", "", ""}},
                                       {"Tentative", {"1/5/2027", "US", "c", "", ""}},
                                       {"", {"1/5/2027", "US", "d", "", ""}},
                                       {"", {"1/5/2027", "", "e", "", ""}},
                                       {"13:30", {"1/5/2027", "US", "g", "", ""}},
                                       {"00:05", {"1/5/2027", "US", "h", "", ""}}}));
    using enum EventImpact;
    // The impacts run parallel to the rows. The first None belongs to the header row, and the
    // second, at index 5, to e, which has no impact element.
    EXPECT_EQ(calendar.impacts,
              (std::vector<EventImpact>{None, Low, Low, Low, Low, None, Low, Low}));
    // f has no date.
    EXPECT_EQ(calendar.undatedEvents, 1u);
}

TEST(WeeklyCalendar, EventsWithoutAValidDateAreLeftOutAndCounted) {
    // The dates fail in different ways: a names a day February lacks, c puts the year first, d has
    // month 13 and e has no date at all. A good clock time does not save a, c or e.
    const WeeklyCalendar calendar = readWeeklyCalendar(
        exportOf(eventOf("1:30pm", "a", "02-30-2027") + eventOf("1:30pm", "b", "01-05-2027") +
                 eventOf("1:30pm", "c", "2027-01-05") + eventOf("All Day", "d", "13-01-2027") +
                 "<event><title>e</title><time>1:30pm</time></event>\n" +
                 eventOf("2:00pm", "f", "01-06-2027")));

    EXPECT_EQ(calendar.rows, (ListRows{weeklyHeaderRow(),
                                       {"13:30", {"1/5/2027", "US", "b", "", ""}},
                                       {"14:00", {"1/6/2027", "US", "f", "", ""}}}));
    // An event that is left out gives no impact either; otherwise each later impact would sit
    // beside the wrong row.
    EXPECT_EQ(calendar.impacts,
              (std::vector<EventImpact>{EventImpact::None, EventImpact::Low, EventImpact::Low}));
    // Counts a, c, d and e.
    EXPECT_EQ(calendar.undatedEvents, 4u);
}

TEST(WeeklyCalendar, ReadsChildrenInAnyOrderAsCDataOrText) {
    const WeeklyCalendar calendar = readWeeklyCalendar(exportOf(
        // Plain text with an entity and a character reference, children shuffled,
        // an unknown child, names in other letter cases.
        "<event><Impact>High</Impact><previous>&#8364;29.4B</previous>"
        "<actual>3.1%</actual><TIME> 8:30am </TIME><forecast>\n  0.5%\n</forecast>"
        "<title>S&amp;P Global \x8A PMI</title><date>01-08-2027</date>"
        "<country>GBP</country></event>\n"
        // CDATA keeps what an entity would decode; empty elements; no url.
        "<event><country><![CDATA[CHF]]></country><date><![CDATA[01-07-2027]]></date>"
        "<time><![CDATA[12:30pm]]></time><title><![CDATA[A &amp; B]]></title>"
        "<forecast></forecast><previous><![CDATA[]]></previous></event>\n"
        // No country, title or impact at all.
        "<event><date>01-06-2027</date><time>2:00pm</time></event>\n"
        "<comment>not an event</comment>\n"));

    // The windows-1252 bytes and the reference come out in UTF-8.
    EXPECT_EQ(calendar.rows, (ListRows{weeklyHeaderRow(),
                                       {"08:30",
                                        {"1/8/2027", "UK", "S&P Global \xC5\xA0 PMI", "0.5%",
                                         "\xE2\x82\xAC"
                                         "29.4B"}},
                                       {"12:30", {"1/7/2027", "CH", "A &amp; B", "", ""}},
                                       {"14:00", {"1/6/2027", "", "", "", ""}}}));
    // Only the first event has an impact element. The leading None is the header's, and the last
    // two stand for events that name no impact.
    EXPECT_EQ(calendar.impacts, (std::vector<EventImpact>{EventImpact::None, EventImpact::High,
                                                          EventImpact::None, EventImpact::None}));
    // The comment element has no date either, but it is no event and so does not count as an
    // undated one.
    EXPECT_EQ(calendar.undatedEvents, 0u);
}

// The bytes of a fixture file under the calendar fixtures.
std::string fixture(const std::string &name) {
    // Binary mode keeps each byte as stored; a newline translation could shift the byte pairs of
    // the UTF-16 files. VANTREEL_FIXTURES must be a string literal, since it is joined to the next
    // one at compile time.
    std::ifstream file(VANTREEL_FIXTURES "/calendar/" + name, std::ios::binary);
    // A file that cannot be opened gives an empty string here, without an error. The test then
    // fails later, because an empty document is refused.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The text in UTF-32 little-endian after its byte-order mark; the text is ASCII
// but for the code points given apart.
std::string utf32le(const std::u32string &text) {
    // The two zero bytes are appended singly because a string built from a plain literal ends at
    // its first zero. Without them the mark would be that of UTF-16 little-endian.
    std::string bytes = "\xFF\xFE";
    bytes += '\0';
    bytes += '\0';
    // Each code point becomes four bytes, lowest first: U+20AC is written as AC 20 00 00.
    for (const char32_t c : text)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char((c >> shift) & 0xFF);
    return bytes;
}

TEST(WeeklyCalendar, ReadsTheExportInTheSetItsBytesShow) {
    const std::string skoda = "\xC5\xA0koda \xE2\x82\xAC"
                              "uro";
    // The literal is split before c and d because both are hex digits and would otherwise be read
    // as part of the escape in front of them.
    const std::string accents = " \xC3\xBCn\xC3\xAF"
                                "c\xC3\xB6"
                                "d\xC3\xA9";
    // A byte-order mark or the bytes themselves outweigh what the declaration says, and UTF-8 is
    // assumed when there is none. In windows-1252, \x8A is U+0160 and \x80 is U+20AC, which come
    // out as C5 A0 and E2 82 AC. The accented words are expected only from the two UTF-16 files.
    const struct {
        const char *name;
        std::string document;
        std::string title;
    } cases[] = {
        {"declares UTF-16, is UTF-8", fixture("weekly-declared-utf16-bytes-utf8.xml"), skoda},
        {"UTF-16LE with its mark", fixture("weekly-utf16le-bom.xml"), skoda + accents},
        {"UTF-16BE with its mark", fixture("weekly-utf16be-bom.xml"), skoda + accents},
        {"UTF-32LE with its mark",
         utf32le(U"<?xml version=\"1.0\" encoding=\"UTF-32\"?>\n<weeklyevents><event>"
                 U"<title>\u0160koda \u20ACuro</title><date>01-05-2027</date>"
                 U"<time>1:30pm</time></event></weeklyevents>\n"),
         skoda},
        {"windows-1252", exportOf(eventOf("1:30pm", "\x8Akoda \x80uro")), skoda},
        {"UTF-8 undeclared", exportOf(eventOf("1:30pm", skoda)).substr(declaration.size()), skoda},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WeeklyCalendar calendar = readWeeklyCalendar(c.document);
        // The header row and one event. This has to be an ASSERT, since the lines below index row
        // 1.
        ASSERT_EQ(calendar.rows.size(), 2u);
        EXPECT_EQ(calendar.rows[1].caption, "13:30");
        EXPECT_EQ(calendar.rows[1].subItems[0], "1/5/2027");
        EXPECT_EQ(calendar.rows[1].subItems[2], c.title);
    }
}

TEST(WeeklyCalendar, AnUnknownSetIsNamed) {
    // The message is under test as well as the type, hence the catch block. ADD_FAILURE reports a
    // call that returns normally.
    try {
        (void)readWeeklyCalendar("<?xml version=\"1.0\" encoding=\"x-no-such-set\"?>\n"
                                 "<weeklyevents></weeklyevents>\n");
        ADD_FAILURE() << "no error";
    } catch (const Error &error) {
        // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(error.what(), "Unknown character set: x-no-such-set");
    }
}

TEST(WeeklyCalendar, AnExportWithoutEventsGivesTheHeaderRowAlone) {
    // The root element is present though empty, so this is a valid export and no error.
    const WeeklyCalendar calendar = readWeeklyCalendar(exportOf(""));
    EXPECT_EQ(calendar.rows, ListRows{weeklyHeaderRow()});
    EXPECT_EQ(calendar.undatedEvents, 0u);
}

TEST(WeeklyCalendar, OtherDocumentsAreRefusedByName) {
    // The message names the first element found, after any doctype or declaration. An empty
    // document and one of plain text have no element to name and share one message.
    const struct {
        const char *name;
        std::string document;
        const char *message;
    } cases[] = {
        {"HTML page", "<!DOCTYPE html>\n<html><body><p>Not found</p></body></html>",
         "Not a weekly calendar export: the document's root element is <html>."},
        {"RSS feed", declaration + "<rss version=\"2.0\"><channel/></rss>",
         "Not a weekly calendar export: the document's root element is <rss>."},
        {"empty file", "", "Not a weekly calendar export: the document has no root element."},
        {"plain text", "Service unavailable",
         "Not a weekly calendar export: the document has no root element."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)readWeeklyCalendar(c.document);
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(WeeklyCalendar, StatusTextCountsTheEventsLeftOut) {
    // Nothing is added for zero, one event takes the singular "is", and larger counts the plural
    // "are".
    EXPECT_EQ(weeklyStatusText(0).text(), "* Times are listed GMT.");
    EXPECT_EQ(weeklyStatusText(1).text(),
              "* Times are listed GMT. 1 event without a valid date is not listed.");
    EXPECT_EQ(weeklyStatusText(11).text(),
              "* Times are listed GMT. 11 events without a valid date are not listed.");
}

// An event whose start tag holds a value of 1 MB and then repeats its name
// 400,000 times (2.7 MB) is read at once, and so are the events around it.
TEST(WeeklyCalendar, ReadsAnEventWhoseStartTagRepeatsAnAttributeName) {
    // Repeated attribute names and unquoted values are not well-formed XML, yet the event is
    // expected to be read like any other.
    std::string tag = "<event a=\"" + std::string(1u << 20, 'x') + "\"";
    for (int i = 0; i < 400000; ++i)
        tag += " a=b";
    std::string big = eventOf("1:30pm", "big");
    // Swaps the plain start tag at the front of eventOf's result for the long one and leaves the
    // children untouched.
    big.replace(0, std::string("<event>").size(), tag + ">");
    const WeeklyCalendar calendar = readWeeklyCalendar(
        exportOf(eventOf("9:00am", "before") + big + eventOf("3:00pm", "after")));
    ASSERT_EQ(calendar.rows.size(), 4u);
    EXPECT_EQ(calendar.rows[2], (ListRow{"13:30", {"1/5/2027", "US", "big", "", ""}}));
    // Shows that reading went on at the right place behind the long tag.
    EXPECT_EQ(calendar.rows[3].subItems[2], "after");
}

} // namespace
} // namespace vantreel
