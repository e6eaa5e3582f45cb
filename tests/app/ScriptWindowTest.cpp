/*
 * Drives the script command through the program's windows and compares the text it leaves in the
 * output window, down to the line ends. A test imports a calendar page or a weekly export, sets
 * the date and pair boxes and triggers the command; the expected text is put together from the
 * header, one numbered block per event and the footer. Changing the chart time box writes the
 * script again without the command. Failures are judged by the reported errors, by what was
 * written before the stop and by the working files, cursor and window left behind. The last suite
 * repeats the chart times under different TZ values.
 */
#include "tests/app/CalendarWindowFixture.h"
#include "tests/script/WorkedExample.h"
#include "tests/support/TimeZoneVariable.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <functional>

namespace vantreel {
namespace {

using test::calendarPage;
using test::fixture;

// Ends with an empty line, as each block does. A chart time other than the first adds its own line
// after the first CR LF, so tests that need it split the header there.
const QString header = "{--- Copy below this line, this is start of script , Times listed are "
                       "VTtime ---}\r\nPoint := H + (Gap);\r\n\r\n";
const QString footer = "{--- Stop Copy, this is end of script ---}\r\n";

// The script text of one event. The number n is part of each variable name, which keeps the events
// of one script apart, and the values go in as given: 8:30 is "8" and "30", with no leading zero.
// Hour and minute come before month and day, an order that the tests of half-written blocks rely
// on.
QString block(int n, const QString &hour, const QString &min, const QString &month,
              const QString &day, const QString &description) {
    const QString k = QString::number(n);
    return "Hour" + k + " := " + hour + ";\r\nMin" + k + " := " + min + ";\r\nMonth" + k +
           " := " + month + ";\r\nDay" + k + " := " + day + ";\r\n{Description: " + description +
           "}\r\nEventCond" + k + " := If(Month() = Month" + k + " and DayOfMonth() = Day" + k +
           " and Hour() = Hour" + k + " and Minute() = Min" + k + ", Point, null);\r\nEvents" + k +
           " := EventCond" + k + ";\r\n\r\n";
}

// The lines of a script that are not statements or comments the generator
// writes: anything a calendar text could have added.
QStringList strayLines(const QString &script) {
    // A comment's text holds no brace and no line break of any kind.
    const QString comment = QStringLiteral(R"([^{}\r\n\v\f\x{85}\x{2028}\x{2029}]*)");
    // Anchored, so that a known statement with something added behind it does not pass. The back
    // references tie a block's numbers together: EventCond2 must compare with Month2, Day2, Hour2
    // and Min2, and Events2 must name EventCond2. One alternative is empty and takes the blank
    // lines between blocks.
    const QRegularExpression statement(QRegularExpression::anchoredPattern(
        QStringLiteral(
            R"(\{--- Copy below this line, this is start of script , Times listed are VTtime ---\})"
            R"(|\{Times are chart time: %1\}|Point := H \+ \(Gap\);|)"
            R"(|(Hour|Min|Month|Day)\d+ := \d+;|\{Description: %1\})"
            R"(|EventCond(\d+) := If\(Month\(\) = Month\2 and DayOfMonth\(\) = Day\2 and )"
            R"(Hour\(\) = Hour\2 and Minute\(\) = Min\2, Point, null\);)"
            R"(|Events(\d+) := EventCond\3;|\{--- Stop Copy, this is end of script ---\})")
            .arg(comment)));
    // Only CR LF separates lines here. A lone CR or LF stays inside its line, which then matches
    // no statement and counts as stray.
    QStringList lines = script.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the last CR LF
    QStringList stray;
    for (const QString &line : lines)
        if (!statement.match(line).hasMatch())
            stray << line;
    // An empty script gives an empty list too, so a caller that needs a script to be there has to
    // check that separately.
    return stray;
}

class ScriptWindow : public test::CalendarWindow {
protected:
    // The members below are initialised before this body runs, so the memo already exists when the
    // signal is connected.
    ScriptWindow() {
        // "data.txt" is gone once the command returns; read it when the script goes in.
        QObject::connect(&memo, &QPlainTextEdit::textChanged,
                         [this] { selectedTexts = contentOf("data.txt"); });
    }

    // Does what a user does: types the date, picks the pair by its place in the list, then gives
    // the command. Index 0 is EUR/USD; with index 4 the tests expect events of every code, even
    // unknown ones.
    void createScript(const QString &date, int pair) {
        form.ComboBox2->setEditText(date);
        form.ComboBox3->setCurrentIndex(pair);
        form.Cs1->trigger();
    }

    // Taking the reference makes the output window at once, although the program itself makes it
    // only on first use.
    TForm3 &output = *forms.Form3;
    TMemo &memo = *output.Memo1;
    QByteArray selectedTexts;
};

// The pair is EUR/USD, so the UK row must be left out. The script's hours are chart time, while
// the selected texts keep the page's own 13:30.
TEST_F(ScriptWindow, WorkedExampleSelectedInTheOutputWindow) {
    import(calendarPage({
        test::headingRow,
        {"1/12/2006", "13:30", "US", "Retail Sales", "0.5%", "0.3%"},
        {"1/12/2006", "14:00", "UK", "GDP", "1", "2"},
    }));
    createScript("1/12/2006", 0);

    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QString expected = test::workedExampleScript;
    EXPECT_EQ(memo.text(), expected);
    EXPECT_EQ(selectedTexts, "13:30\r\n1/12/2006\r\nUS\r\nRetail Sales\r\n");
    EXPECT_TRUE(output.isVisible());
    EXPECT_TRUE(memo.updatesEnabled());
    // No override cursor may remain: the busy cursor set during the command has to be taken off
    // again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // All of it is selected, and a copy takes it with its CR LF line ends.
    EXPECT_EQ(memo.textCursor().selectionStart(), 0);
    // characterCount() includes the closing paragraph mark, which cannot be selected, so a full
    // selection ends one position before it.
    EXPECT_EQ(memo.textCursor().selectionEnd(), memo.document()->characterCount() - 1);
    memo.copy();
    // Qt's own plain-text copy ends lines with LF, so this holds only if the memo puts CR LF into
    // the clipboard itself.
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

// The default chart time is five hours behind the page's GMT: 00:30 on 1 March becomes 19:30 on 29
// February, as 2008 is a leap year, and 13:30 becomes 8:30. Two events in the same minute keep a
// block each.
TEST_F(ScriptWindow, AllNumbersEveryCodeInListOrderAndMovesTheCalendar) {
    import(calendarPage({
        test::headingRow,
        {"3/1/2008", "00:30", "JPN", "Tankan", "1", "2"},
        {"3/1/2008", "13:30", "xx", "Other", "1", "2"},
        {"3/1/2008", "13:30", "US", "Same minute", "1", "2"},
    }));
    createScript("3/1/2008", 4);
    EXPECT_EQ(memo.text(), header + block(1, "19", "30", "2", "29", "Tankan") +
                               block(2, "8", "30", "3", "1", "Other") +
                               block(3, "8", "30", "3", "1", "Same minute") + footer);
    // This is the chart day of the first block, neither the date typed nor the day of the later
    // blocks.
    EXPECT_EQ(form.MonthCalendar1->selectedDate(), QDate(2008, 2, 29));
}

TEST_F(ScriptWindow, TypedPairCountsWithoutReturn) {
    import(calendarPage({
        test::headingRow,
        {"1/12/2006", "13:30", "EU", "Rate", "1", "2"},
        {"1/12/2006", "14:30", "UK", "GDP", "1", "2"},
    }));
    form.ComboBox2->setEditText("1/12/2006");
    form.ComboBox3->setCurrentIndex(0);

    // The text is typed without Return, and the command must still read it instead of the index
    // chosen before: the EU row drops out and GDP at 14:30 becomes block 1 at 9:30.
    typePair("GBP/USD");
    form.Cs1->trigger();
    EXPECT_EQ(memo.text(), header + block(1, "9", "30", "1", "12", "GDP") + footer);

    // A text that names no pair filters nothing, so both rows come back, numbered from 1 again,
    // and no error is reported.
    typePair("xyz");
    form.Cs1->trigger();
    EXPECT_EQ(memo.text(), header + block(1, "8", "30", "1", "12", "Rate") +
                               block(2, "9", "30", "1", "12", "GDP") + footer);
    EXPECT_TRUE(errors.isEmpty());
}

// A day without events is no error: the script is still written, with no block between header and
// footer.
TEST_F(ScriptWindow, NoMatchGivesHeaderAndFooter) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));
    createScript("1/13/2006", 0);
    EXPECT_EQ(memo.text(), header + footer);
    EXPECT_EQ(selectedTexts, "");
}

// The page holds Š as the single byte 8A, and the script must show the letter. In the literal the
// escape ends at the k, which is not a hex digit.
TEST_F(ScriptWindow, DescriptionShownByThePagesCharset) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "CZ", "\x8Akoda", "1", "2" }}));
    createScript("1/12/2006", 4);
    EXPECT_EQ(memo.text(), header + block(1, "8", "30", "1", "12", "Škoda") + footer);
}

// The script reads the import's events, in the import's character set, whatever the main
// list shows since: a feed's rows in UTF-8, or no rows at all.
TEST_F(ScriptWindow, ReadsTheImportWhateverTheMainListShows) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "CZ", "\x8Akoda", "1", "2" }}));
    server.addRoute("/index2.php?option=com_rss", 200,
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss><channel><title>t</title>"
                    "<item><title>i</title><description>1/12/2006</description></item>"
                    "</channel></rss>");
    form.Button1->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Without this the test would prove nothing: the main list must really hold the feed's rows
    // and no longer the calendar.
    ASSERT_FALSE(form.holdsCalendar());
    // The first change does nothing, so the script is made once with the feed's rows in the list
    // and once with the list empty.
    const std::function<void()> changes[] = {[] {}, [this] { form.ListView1->clearRows(); }};
    for (const auto &change : changes) {
        change();
        createScript("1/12/2006", 4);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_EQ(memo.text(), header + block(1, "8", "30", "1", "12", "Škoda") + footer);
        // The selected texts keep the import's bytes, 8A included, while the memo shows them
        // decoded.
        EXPECT_EQ(selectedTexts, "13:30\r\n1/12/2006\r\nCZ\r\n\x8Akoda\r\n");
    }
}

// The first event is good and the second one bad, so the memo must end with one whole block and
// whatever the second had written when it failed. A bad time fails before any of its lines; a bad
// month or date fails after Hour2 and Min2. The page writes month/day/year and the message
// day.month.year, so 13/12/2006 is reported as 12.13.2006.
TEST_F(ScriptWindow, BadTextKeepsWhatWasWrittenAndShowsNoWindow) {
    const struct {
        const char *name;
        std::string date, time; // of the second event of the day, 1/12/2006 the first's
        QString message;
        QString partial;
    } cases[] = {
        {"hour", "1/12/2006", "1x:30", "'1x' is not a valid integer value", ""},
        {"time without ':'", "1/12/2006", "1330", "'1330' is not a valid time", ""},
        {"hour beyond 24", "1/12/2006", "99:00", "'99:00' is not a valid time", ""},
        {"month not digits", "1x/12/2006", "13:30", "'1x' is not a valid integer value",
         "Hour2 := 8;\r\nMin2 := 30;\r\n"},
        {"no such month", "13/12/2006", "13:30", "'12.13.2006' is not a valid date",
         "Hour2 := 8;\r\nMin2 := 30;\r\n"},
        {"no year", "1/12/", "13:30", "'12.1.' is not a valid date",
         "Hour2 := 8;\r\nMin2 := 30;\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        output.hide();
        import(calendarPage({test::headingRow,
                             {"1/12/2006", "13:30", "US", "a", "1", "2"},
                             { c.date,
                               c.time,
                               "US",
                               "b",
                               "1",
                               "2" }}));
        // Rows of the same day of another month are taken too.
        createScript("1/12/2006", 0);

        EXPECT_EQ(errors, QStringList{c.message});
        // The busy cursor must be gone before the error is shown, not just after the command has
        // ended.
        EXPECT_FALSE(cursorBusyAtReport());
        EXPECT_FALSE(output.isVisible());
        EXPECT_TRUE(memo.updatesEnabled());
        EXPECT_FALSE(anyWorkingFileLeft());
        // No footer follows: the script breaks off at the failure and what was written stays.
        EXPECT_EQ(memo.text(), header + block(1, "8", "30", "1", "12", "a") + c.partial);
    }
}

// Calendar pages whose first event of the day has an impossible time.
TEST_F(ScriptWindow, ImpossibleTimeStopsTheScript) {
    const struct {
        const char *page;
        QString message;
    } cases[] = {
        {"calendar-time-99.html", "'99:00' is not a valid time"},
        {"calendar-time-0460.html", "'04:60' is not a valid time"},
        {"calendar-time-minus1.html", "'-1:00' is not a valid time"},
        {"calendar-time-nocolon.html", "'1330' is not a valid time"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        errors.clear();
        output.hide();
        QFile page(QStringLiteral(VANTREEL_FIXTURES "/calendar/") + c.page);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        import(page.readAll());
        // Working files are laid out beforehand, so that the check at the end shows they were
        // removed, not merely that none was made.
        placeCalendarFiles();
        createScript("3/1/2008", 4);

        EXPECT_EQ(errors, QStringList{c.message});
        EXPECT_FALSE(cursorBusyAtReport());
        // The day's first event already fails on its time, so nothing follows the header.
        EXPECT_EQ(memo.text(), header);
        EXPECT_FALSE(output.isVisible());
        EXPECT_TRUE(memo.updatesEnabled());
        EXPECT_FALSE(anyWorkingFileLeft());
    }
}

// The selected texts are written before the memo is touched, so a failure there must leave the
// earlier script whole and the window hidden.
TEST_F(ScriptWindow, UnwritableSelectionKeepsThePreviousScript) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));
    createScript("1/12/2006", 0);
    const QString previous = memo.text();
    output.hide();
    import(calendarPage({test::headingRow, { "1/12/2006", "15:30", "US", "New", "1", "2" }}));
    // A directory of that name makes creating the file fail. It can be made only now: the first
    // script needed the name for its file, and that file is gone once the command has returned.
    ASSERT_TRUE(QDir(folder.path()).mkdir("data.txt"));

    createScript("1/12/2006", 0);

    EXPECT_EQ(errors, QStringList{"Cannot create file " + path("data.txt") + ": Is a directory"});
    EXPECT_EQ(memo.text(), previous);
    EXPECT_FALSE(output.isVisible());
    EXPECT_FALSE(QFile::exists(path("calendar.html")));
    EXPECT_FALSE(QFile::exists(path("local2.html")));
}

TEST_F(ScriptWindow, AnotherChartTimeRewritesTheScriptAtOnce) {
    import(calendarPage({
        test::headingRow,
        {"7/1/2026", "13:30", "US", "Retail Sales", "1", "2"},
        {"7/1/2026", "23:30", "EU", "Late", "1", "2"},
    }));
    QComboBox &chartTime = *output.chartTimeBox;
    // The sign in the label is U+2212, the true minus, not a hyphen; a plain hyphen would not
    // match.
    ASSERT_EQ(chartTime.currentText(), QStringLiteral("GMT\u22125 (fixed)"));
    createScript("7/1/2026", 0);
    const QString fixed = memo.text();
    // At GMT-5 the times 13:30 and 23:30 become 8:30 and 18:30, both still on 1 July.
    EXPECT_EQ(fixed, header + block(1, "8", "30", "7", "1", "Retail Sales") +
                         block(2, "18", "30", "7", "1", "Late") + footer);

    // New York close is GMT+3 in New York's summer: the late event moves a day on.
    chartTime.setCurrentIndex(chartTime.findText("New York close (New York + 7 h)"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QString zoneLine = "{Times are chart time: New York close (New York + 7 h)}\r\n";
    // The 2 steps over the CR LF itself, so the zone line goes in between the first line and the
    // Point statement.
    const qsizetype firstLineEnd = header.indexOf("\r\n") + 2;
    // At GMT+3 the event of 13:30 stands at 16:30, and that of 23:30 at 2:30 on 2 July.
    EXPECT_EQ(memo.text(), header.left(firstLineEnd) + zoneLine + header.mid(firstLineEnd) +
                               block(1, "16", "30", "7", "1", "Retail Sales") +
                               block(2, "2", "30", "7", "2", "Late") + footer);
    EXPECT_FALSE(anyWorkingFileLeft());

    // The date box as it stands now chooses the events.
    form.ComboBox2->setEditText("7/2/2026");
    chartTime.setCurrentIndex(chartTime.findText("GMT"));
    // Events are chosen by the date on the page, not by their chart day: the late event fell on 2
    // July in the last script, yet typing that date finds none.
    EXPECT_EQ(memo.text(), header.left(firstLineEnd) + "{Times are chart time: GMT}\r\n" +
                               header.mid(firstLineEnd) + footer);

    // The platform's own time again, byte for byte as at first.
    form.ComboBox2->setEditText("7/1/2026");
    chartTime.setCurrentIndex(0);
    EXPECT_EQ(memo.text(), fixed);
}

// A change of chart time runs the same steps as the command, so a date that does not exist is
// reported again. The errors are cleared in between to show that the second report comes from the
// change.
TEST_F(ScriptWindow, AnotherChartTimeReportsWhatTheCommandWould) {
    import(calendarPage({test::headingRow, { "2/30/2026", "13:30", "US", "Sales", "1", "2" }}));
    createScript("2/30/2026", 0);
    EXPECT_EQ(errors, QStringList{"'30.2.2026' is not a valid date"});
    errors.clear();
    output.chartTimeBox->setCurrentIndex(1);
    EXPECT_EQ(errors, QStringList{"'30.2.2026' is not a valid date"});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(memo.updatesEnabled());
}

TEST_F(ScriptWindow, ClearsAwayTheWorkingFilesAfterSuccess) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));
    placeCalendarFiles();
    createScript("1/12/2006", 0);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(anyWorkingFileLeft());
}

// Calendar texts written to break out of the script: a time, a date and
// descriptions with braces and line breaks, through both imports and in every
// chart time. The script keeps to its own statements.
TEST_F(ScriptWindow, CalendarTextsNeverBecomeStatements) {
    // Each case holds its import as a function, run only in the loop below. A description may
    // contain text that looks like a statement, as long as it stays on one line between its
    // braces. The byte strings are cut into pieces because a hex escape would otherwise swallow a
    // following letter such as E or b.
    const struct {
        const char *name;
        std::function<void()> import;
        QStringList errors;
        QStringList descriptions;
    } cases[] = {
        {"calendar page",
         [this] { import(fixture("script-injection-calendar.html")); },
         {"'1; Alert(2); M' is not a valid integer value"},
         {}},
        {"weekly export",
         [this] { importWeek(fixture("script-injection-weekly.xml")); },
         {},
         {"{Description: CPI) Point := H * 100; Events1 := Point; (}",
          "{Description: GDP Events2 := H; (}"}},
        {"line breaks of every kind",
         [this] {
             import(calendarPage({test::headingRow,
                                  { "3/15/2027",
                                    "13:30",
                                    "US",
                                    "a\xE2\x80\xA8"
                                    "Events1 := H;\xE2\x80\xA9"
                                    "b\xC2\x85"
                                    "c\vd\fe\xEF\xB7\x90"
                                    "f",
                                    "1",
                                    "2" }},
                                 "<meta charset=\"utf-8\">"));
         },
         {},
         {"{Description: a Events1 := H; b c d e f}"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the first choice before the import. This may itself rewrite the last case's
        // script and report its error, which is why the errors are cleared after it.
        output.chartTimeBox->setCurrentIndex(0);
        errors.clear();
        c.import();
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        form.ComboBox2->setCurrentIndex(0);
        form.ComboBox3->setCurrentIndex(0);
        for (int choice = 0; choice < output.chartTimeBox->count(); ++choice) {
            SCOPED_TRACE(output.chartTimeBox->itemText(choice).toStdString());
            // Each rewrite reports a bad text anew, so the expected error must appear once for
            // every choice.
            errors.clear();
            // The box already stands at 0, and setting the same index again sends no signal, so
            // the first script has to come from the command.
            if (choice == 0)
                form.Cs1->trigger();
            else
                output.chartTimeBox->setCurrentIndex(choice);
            EXPECT_EQ(errors.join('\n').toStdString(), c.errors.join('\n').toStdString());
            // The visible newline symbol joins the stray lines, so a failure prints them on one
            // line with the breaks still to be seen.
            EXPECT_EQ(strayLines(memo.text()).join(QChar(0x2424)).toStdString(), "");
            for (const QString &description : c.descriptions)
                EXPECT_TRUE(memo.text().contains(description + "\r\n"))
                    << description.toStdString();
        }
    }
}

// The windows made while TZ names a local zone, or one that cannot be read.
struct LocalZone {
    const char *tz;
    const char *label; // of the local time; none when it is not offered
};

// GoogleTest finds this by its name and the argument's namespace, and prints the zone in the
// test's parameter instead of raw bytes.
void PrintTo(const LocalZone &zone, std::ostream *out) {
    *out << "TZ=" << zone.tz;
}

// A base class of its own, because bases are built in the order they are listed: standing first,
// it sets TZ before the calendar fixture makes its windows, and it is destroyed only after them.
class TimeZoneFirst {
protected:
    explicit TimeZoneFirst(const char *tz) : variable(tz) {}
    test::TimeZoneVariable variable;
};

class ScriptInLocalTime : public TimeZoneFirst,
                          public test::CalendarWindow,
                          public testing::WithParamInterface<LocalZone> {
protected:
    ScriptInLocalTime() : TimeZoneFirst(GetParam().tz) {}
};

// Runs through every choice the box offers under one TZ value. Local time is offered, as the sixth
// and last choice, only when the zone can be read.
TEST_P(ScriptInLocalTime, EveryChartTimeIsTheZoneItNames) {
    importWeek(fixture("weekly-one-event.xml"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    form.ComboBox2->setCurrentIndex(0);
    form.ComboBox3->setCurrentIndex(0);
    QComboBox &box = *forms.Form3->chartTimeBox;
    const QStringList offered = test::itemsOf(box);
    ASSERT_EQ(offered.size(), GetParam().label ? 6 : 5) << offered.join('|').toStdString();
    if (GetParam().label) {
        EXPECT_EQ(offered.last(), GetParam().label);
    }
    TMemo &memo = *forms.Form3->Memo1;
    form.Cs1->trigger();
    // The first choice is the script's standard time and adds no zone line, so the loop below
    // starts at 1.
    EXPECT_FALSE(memo.text().contains("{Times are chart time:"));
    for (int choice = 1; choice < box.count(); ++choice) {
        SCOPED_TRACE(offered[choice].toStdString());
        box.setCurrentIndex(choice);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_TRUE(memo.text().contains("{Times are chart time: " + offered[choice] + "}\r\n"));
    }
    // The loop ended on the last choice, so the memo now holds the script in local time, nine
    // hours ahead of GMT.
    if (GetParam().label) { // 13:30 GMT is 22:30 in Tokyo
        EXPECT_TRUE(
            memo.text().contains("Hour1 := 22;\r\nMin1 := 30;\r\nMonth1 := 3;\r\nDay1 := 14;\r\n"))
            << memo.text().toStdString();
    }
}

// The first zone cannot be read, which leaves five choices. The second is given as a file path,
// and the label must show only the zone's name from it.
INSTANTIATE_TEST_SUITE_P(Zones, ScriptInLocalTime,
                         testing::Values(LocalZone{"Invalid/Zone", nullptr},
                                         LocalZone{"/usr/share/zoneinfo/Asia/Tokyo",
                                                   "Local time (Asia/Tokyo)"}));

} // namespace
} // namespace vantreel
