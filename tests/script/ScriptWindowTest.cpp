/*
 * Runs the script command on imported calendar pages and compares the output window's text with a
 * script built here from a header, numbered event blocks and a footer. Each test makes a page from
 * rows or a fixture file, imports it, then sets the date and pair and triggers the command; the
 * outcome is read from the memo, the error list and the working folder. One import can serve
 * several runs, although a run clears its working files away. Expected hours are the page's hours
 * less five unless a test picks another chart time.
 */
#include "tests/calendar/CalendarWindowFixture.h"
#include "tests/script/WorkedExample.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QTextCursor>

namespace vantreel {
namespace {

using test::calendarPage;

const QString header = "{--- Copy below this line, this is start of script , Times listed are "
                       "VTtime ---}\r\nPoint := H + (Gap);\r\n\r\n";
const QString footer = "{--- Stop Copy, this is end of script ---}\r\n";

// Gives the text expected for event n. The number is appended to each variable name, so the events
// of one script do not overwrite each other's values. The values are strings so that a malformed
// one can be expected too: day "1a" gives "Day1 := 1a;". The closing blank line belongs to the
// block, which lets blocks be joined by plain concatenation.
QString block(int n, const QString &hour, const QString &min, const QString &month,
              const QString &day, const QString &description) {
    const QString k = QString::number(n);
    return "Hour" + k + " := " + hour + ";\r\nMin" + k + " := " + min + ";\r\nMonth" + k +
           " := " + month + ";\r\nDay" + k + " := " + day + ";\r\n{Description: " + description +
           "}\r\nEventCond" + k + " := If(Month() = Month" + k + " and DayOfMonth() = Day" + k +
           " and Hour() = Hour" + k + " and Minute() = Min" + k + ", Point, null);\r\nEvents" + k +
           " := EventCond" + k + ";\r\n\r\n";
}

class ScriptWindow : public test::CalendarWindow {
protected:
    ScriptWindow() {
        // "data.txt" is gone once the command returns; read it when the script goes in.
        QObject::connect(&memo, &QPlainTextEdit::textChanged,
                         [this] { selectedTexts = contentOf("data.txt"); });
    }

    // The date is set as edited text, with no Return pressed. Judging by the scripts expected
    // below, pair 0 keeps US and EU events and drops UK ones, while pair 4 keeps unknown codes as
    // well.
    void createScript(const QString &date, int pair) {
        form.ComboBox2->setEditText(date);
        form.ComboBox3->setCurrentIndex(pair);
        form.Cs1->trigger();
    }

    // Must stay above memo, which is initialised through it: members are set up in the order of
    // their declaration.
    TForm3 &output = *forms.Form3;
    TMemo &memo = *output.Memo1;
    QByteArray selectedTexts;
};

// Pair 0 drops the UK row, so a single block is expected: 13:30 less five hours gives Hour1 := 8
// and Min1 := 30.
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
    // The selection holds time, date, code and description on a line each, without the two
    // figures. The time is still the page's 13:30, not the moved 8:30.
    EXPECT_EQ(selectedTexts, "13:30\r\n1/12/2006\r\nUS\r\nRetail Sales\r\n");
    EXPECT_TRUE(output.isVisible());
    EXPECT_TRUE(memo.updatesEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // All of it is selected, and a copy takes it with its CR LF line ends.
    EXPECT_EQ(memo.textCursor().selectionStart(), 0);
    // characterCount() includes the document's final paragraph separator, which the cursor cannot
    // pass, so the last position is one less.
    EXPECT_EQ(memo.textCursor().selectionEnd(), memo.document()->characterCount() - 1);
    memo.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

// 00:30 less five hours is 19:30 on the day before, and 2008 is a leap year, so 3/1 becomes 2/29.
// The two events at the same minute each get a block of their own.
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
    // Only the first event crossed midnight. The two after it stay on 3/1 and must not move the
    // calendar back.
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

    // The typed text wins over the index set above: the EU row drops out, and the UK row, 14:30
    // less five hours, becomes event 1.
    typePair("GBP/USD");
    form.Cs1->trigger();
    EXPECT_EQ(memo.text(), header + block(1, "9", "30", "1", "12", "GDP") + footer);

    // Text that names no known pair filters nothing, so both rows return and the numbering starts
    // from 1 again.
    typePair("xyz");
    form.Cs1->trigger();
    EXPECT_EQ(memo.text(), header + block(1, "8", "30", "1", "12", "Rate") +
                               block(2, "9", "30", "1", "12", "GDP") + footer);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ScriptWindow, NoMatchGivesHeaderAndFooter) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));
    createScript("1/13/2006", 0);
    EXPECT_EQ(memo.text(), header + footer);
    EXPECT_EQ(selectedTexts, "");
}

// Byte 0x8A is Š in the Windows 1250 and 1252 code pages, but not valid UTF-8 by itself, so the
// name comes out right only if the bytes are decoded by a fitting charset. The escape ends before
// "k", which is no hex digit.
TEST_F(ScriptWindow, DescriptionShownByThePagesCharset) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "CZ", "\x8Akoda", "1", "2" }}));
    createScript("1/12/2006", 4);
    EXPECT_EQ(memo.text(), header + block(1, "8", "30", "1", "12", "Škoda") + footer);
}

// The second event of each case is the bad one. How far it gets shows the order of work: a bad
// time stops it before its first line, while a bad date is noticed after the hour and minute are
// written, because 01:30 less five hours is 20:30 and the day before has to be worked out.
TEST_F(ScriptWindow, BadTextKeepsWhatWasWrittenAndShowsNoWindow) {
    const struct {
        const char *name;
        std::string date, time;
        QString message;
        // 13:30 moves to 8:30 on the same day, so no date is calculated and even "1a" or month 13
        // is copied as it stands.
        QString month, day; // as the first, unmoved event writes them
        QString partial;
    } cases[] = {
        {"hour", "1/12/2006", "1x:30", "'1x' is not a valid integer value", "1", "12", ""},
        {"time without ':'", "1/12/2006", "1330", "'1330' is not a valid time", "1", "12", ""},
        {"hour beyond 24", "1/12/2006", "99:00", "'99:00' is not a valid time", "1", "12", ""},
        {"day to move", "1/1a/2006", "01:30", "'1a' is not a valid integer value", "1", "1a",
         "Hour2 := 20;\r\nMin2 := 30;\r\n"},
        {"date to move", "13/1/2006", "01:30", "'1.13.2006' is not a valid date", "13", "1",
         "Hour2 := 20;\r\nMin2 := 30;\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // All cases share one fixture, so a window left open by the case before would spoil the
        // visibility check below.
        output.hide();
        import(calendarPage({test::headingRow,
                             {c.date, "13:30", "US", "a", "1", "2"},
                             { c.date,
                               c.time,
                               "US",
                               "b",
                               "1",
                               "2" }}));
        createScript(QString::fromStdString(c.date), 0);

        EXPECT_EQ(errors, QStringList{c.message});
        EXPECT_FALSE(cursorBusyAtReport);
        EXPECT_FALSE(output.isVisible());
        EXPECT_TRUE(memo.updatesEnabled());
        EXPECT_FALSE(anyWorkingFileLeft());
        EXPECT_EQ(memo.text(), header + block(1, "8", "30", c.month, c.day, "a") + c.partial);
    }
}

// Calendar pages whose first event of the day has an impossible time.
TEST_F(ScriptWindow, ImpossibleTimeStopsTheScript) {
    // -1 and 99 are valid integers and 04:60 has a valid hour, so these texts are refused as
    // times, not as numbers.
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
        // Without this, the check at the end that no working file is left could pass because there
        // had been none.
        ASSERT_TRUE(anyWorkingFileLeft());
        createScript("3/1/2008", 4);

        EXPECT_EQ(errors, QStringList{c.message});
        EXPECT_FALSE(cursorBusyAtReport);
        // The header goes in before the first event's time is checked, so it is all that remains.
        EXPECT_EQ(memo.text(), header);
        EXPECT_FALSE(output.isVisible());
        EXPECT_TRUE(memo.updatesEnabled());
        EXPECT_FALSE(anyWorkingFileLeft());
    }
}

TEST_F(ScriptWindow, UnwritableSelectionKeepsThePreviousScript) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));
    createScript("1/12/2006", 0);
    const QString previous = memo.text();
    output.hide();
    import(calendarPage({test::headingRow, { "1/12/2006", "15:30", "US", "New", "1", "2" }}));
    // A folder of this name makes the file impossible to create, even for root, whom permission
    // bits would not stop.
    ASSERT_TRUE(QDir(folder.path()).mkdir("data.txt"));

    createScript("1/12/2006", 0);

    EXPECT_EQ(errors, QStringList{"Cannot create file " + path("data.txt")});
    // The old script survives only if the memo is left alone until data.txt has been created.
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
    // This first entry takes off five hours even in July and adds no zone line to the header.
    // Index 0 further down returns to it.
    ASSERT_EQ(chartTime.currentText(), QStringLiteral("GMT\u22125 (fixed)"));
    createScript("7/1/2026", 0);
    const QString fixed = memo.text();
    EXPECT_EQ(fixed, header + block(1, "8", "30", "7", "1", "Retail Sales") +
                         block(2, "18", "30", "7", "1", "Late") + footer);

    // New York close is GMT+3 in New York's summer: the late event moves a day on.
    chartTime.setCurrentIndex(chartTime.findText("New York close (New York + 7 h)"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QString zoneLine = "{Times are chart time: New York close (New York + 7 h)}\r\n";
    // The 2 steps over the CR LF itself, so the zone line goes between the first header line and
    // the Point line.
    const qsizetype firstLineEnd = header.indexOf("\r\n") + 2;
    EXPECT_EQ(memo.text(), header.left(firstLineEnd) + zoneLine + header.mid(firstLineEnd) +
                               block(1, "16", "30", "7", "1", "Retail Sales") +
                               block(2, "2", "30", "7", "2", "Late") + footer);
    EXPECT_FALSE(anyWorkingFileLeft());

    // The date box as it stands now chooses the events.
    form.ComboBox2->setEditText("7/2/2026");
    // No row is dated 7/2/2026, so a script without events shows that the date box was read again,
    // not remembered from the last run.
    chartTime.setCurrentIndex(chartTime.findText("GMT"));
    EXPECT_EQ(memo.text(), header.left(firstLineEnd) + "{Times are chart time: GMT}\r\n" +
                               header.mid(firstLineEnd) + footer);

    // The platform's own time again, byte for byte as at first.
    form.ComboBox2->setEditText("7/1/2026");
    chartTime.setCurrentIndex(0);
    EXPECT_EQ(memo.text(), fixed);
}

TEST_F(ScriptWindow, AnotherChartTimeReportsWhatTheCommandWould) {
    import(calendarPage({test::headingRow, { "2/30/2026", "13:30", "US", "Sales", "1", "2" }}));
    createScript("2/30/2026", 0);
    ASSERT_TRUE(errors.isEmpty());
    // 13:30 less five hours stays within the day, so 2/30 passed unchecked above. This chart time
    // needs a real date, and the error appears without the command being triggered again.
    output.chartTimeBox->setCurrentIndex(1);
    EXPECT_EQ(errors, QStringList{"'30.2.2026' is not a valid date"});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(memo.updatesEnabled());
}

TEST_F(ScriptWindow, ClearsAwayTheWorkingFilesAfterSuccess) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));
    ASSERT_TRUE(anyWorkingFileLeft());
    createScript("1/12/2006", 0);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(anyWorkingFileLeft());
}

} // namespace
} // namespace vantreel
