#include "app/DayStrip.h"
#include "app/ImpactMarks.h"
#include "tests/app/CalendarWindowFixture.h"

#include <QAccessible>
#include <QDir>
#include <QTimeZone>

namespace vantreel {
namespace {

using test::CalendarWindow;
using test::fixture;
using test::itemsOf;
using test::shownTime;

// A week in the export's format, windows-1252: timed events at 12:05am and
// 12:30pm among others, an All Day, a Tentative and an empty time, empty and
// CDATA and plain values, an unknown currency (ZAR), and Š and € as bytes
// and as a character reference.
QByteArray weekFixture() {
    return test::fixture("ff_calendar_thisweek.xml");
}

// The rows the fixture gives, the header row first, in UTF-8: a bank holiday,
// a tentative event and one with an empty time among them.
const ListRows weekRows{
    {"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
    {"All Day", {"1/4/2027", "JPN", "Bank Holiday", "", ""}},
    {"00:05", {"1/4/2027", "EU", "ECB President Lagarde Speaks", "", ""}},
    {"12:30", {"1/4/2027", "US", "S&P Global Services PMI", "56.8", "56.6"}},
    {"Tentative", {"1/5/2027", "US", "Treasury Currency Report", "", ""}},
    {"08:15", {"1/5/2027", "EU", "ECB's \xC5\xA0imkus Speaks", "", ""}},
    {"09:00",
     {"1/5/2027", "EU", "Current Account",
      "\xE2\x82\xAC"
      "27.1B",
      "\xE2\x82\xAC"
      "29.4B"}},
    {"11:00", {"1/5/2027", "ZAR", "Retail Sales y/y", "2.1%", "1.8%"}},
    {"", {"1/6/2027", "CNY", "Trade Balance", "95.2B", "97.4B"}},
    {"12:00", {"1/7/2027", "UK", "Monetary Policy Summary", "4.00%", "4.00%"}},
    {"07:30", {"1/7/2027", "CH", "CPI y/y", "0.6%", "0.7%"}},
    {"23:30", {"1/7/2027", "JPN", "Household Spending y/y", "-0.9%", "-1.3%"}},
    {"13:30", {"1/8/2027", "US", "Non-Farm Employment Change", "165K", "227K"}},
};

class WeeklyCalendarWindow : public CalendarWindow {
protected:
    WeeklyCalendarWindow() {
        form.setClock([] { return monday; });
    }

    // Mon 4 Jan 2027 10:00 GMT, in the fixture's week.
    static inline const QDateTime monday{QDate(2027, 1, 4), QTime(10, 0), QTimeZone::utc()};
    // The status line's word on when the shown data was fetched.
    static inline const QString fetchedMonday = " Fetched " + shownTime(monday) + ".";

    void choose(int dateItem, int pair) {
        form.ComboBox2->setCurrentIndex(dateItem);
        form.ComboBox3->setCurrentIndex(pair);
    }

    // What is left in the working folder but the folder of the kept copy.
    [[nodiscard]] QStringList workingFiles() const {
        QStringList files =
            QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        files.removeAll("cache");
        return files;
    }

    // The impact colour whose mark the first column of each row shows (each is
    // drawn readable on its row's background), and what it says of it to a
    // screen reader.
    static QList<std::pair<QColor, QString>> marksOf(const TListView &list) {
        const RowListModel &model = list.model();
        QList<std::pair<QColor, QString>> marks;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex first = model.index(row, 0);
            const QIcon icon = model.data(first, Qt::DecorationRole).value<QIcon>();
            const QColor shown =
                icon.isNull() ? QColor()
                              : icon.pixmap(rowMarkSize)
                                    .toImage()
                                    .pixelColor(rowMarkSize.width() / 2, rowMarkSize.height() / 2);
            const QVariant brush = model.data(first, Qt::BackgroundRole);
            const QColor background =
                brush.isValid() ? brush.value<QColor>() : list.palette().color(QPalette::Base);
            QColor impact;
            for (const EventImpact rated :
                 {EventImpact::High, EventImpact::Medium, EventImpact::Low, EventImpact::Holiday})
                if (shown.isValid() &&
                    readableOn(impactColour(rated), background).rgb() == shown.rgb())
                    impact = impactColour(rated);
            marks.append({impact, model.data(first, Qt::AccessibleDescriptionRole).toString()});
        }
        return marks;
    }

    static std::pair<QColor, QString> mark(EventImpact impact) {
        return {impactColour(impact), impactWords(impact)};
    }

    TForm2 &panel = *forms.Form2;
    TMemo &memo = *forms.Form3->Memo1;
};

TEST_F(WeeklyCalendarWindow, ImportFeedsTheDateBoxThePanelAndTheScript) {
    importWeek(weekFixture());

    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(form.ListView1->rows(), weekRows);
    EXPECT_EQ(form.statusText(), "* Times are listed GMT." + fetchedMonday);
    EXPECT_EQ(itemsOf(*form.ComboBox2),
              QStringList({"1/4/2027", "1/5/2027", "1/6/2027", "1/7/2027", "1/8/2027"}));
    EXPECT_EQ(form.ComboBox2->currentText(), "1/4/2027");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The export itself is not left among the working files; its copy is kept.
    EXPECT_TRUE(workingFiles().isEmpty()) << workingFiles().join(' ').toStdString();
    EXPECT_TRUE(QFile::exists(path("cache/weekly-calendar.copy")));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, test::weeklyCalendarTarget.toUtf8());

    // The windows-1252 bytes show as the characters they stand for.
    const RowListModel &list = form.ListView1->model();
    EXPECT_EQ(list.cellText(5, 3), QStringLiteral("ECB's Šimkus Speaks"));
    EXPECT_EQ(list.cellText(6, 4), QStringLiteral("€27.1B"));
    EXPECT_EQ(list.cellText(6, 5), QStringLiteral("€29.4B"));

    // The impact marks the first column; the tooltip and a screen reader name it.
    using enum EventImpact;
    EXPECT_EQ(marksOf(*form.ListView1),
              (QList{mark(None), mark(Holiday), mark(High), mark(Medium), mark(Low), mark(Low),
                     mark(Medium), mark(Low), mark(Medium), mark(High), mark(Medium), mark(Low),
                     mark(High)}));
    EXPECT_EQ(list.data(list.index(1, 0), Qt::ToolTipRole).toString(), "All Day\nHoliday");
    EXPECT_EQ(list.data(list.index(2, 0), Qt::ToolTipRole).toString(), "00:05\nHigh impact");
    EXPECT_EQ(list.data(list.index(2, 3), Qt::ToolTipRole).toString(),
              "ECB President Lagarde Speaks");
    EXPECT_FALSE(list.data(list.index(2, 3), Qt::DecorationRole).isValid());
    // A screen reader reads the cells of the shown list.
    form.show();
    QAccessibleTableInterface *table =
        QAccessible::queryAccessibleInterface(form.ListView1)->tableInterface();
    ASSERT_NE(table, nullptr);
    QAccessibleInterface *cell = table->cellAt(3, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Description), "Medium impact");

    // EUR/USD on the first day: an event at 12:05am moves back to the day before.
    choose(0, 0);
    form.Ec6->trigger();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(panel.ListView2->rows(),
              (ListRows{{"1/4/2027", {"00:05", "EU", "ECB President Lagarde Speaks", "", ""}},
                        {"1/4/2027", {"12:30", "US", "S&P Global Services PMI", "56.8", "56.6"}}}));
    EXPECT_EQ(marksOf(*panel.ListView2), (QList{mark(High), mark(Medium)}));
    // The date still fits the panel's first column beside its mark.
    const QModelIndex firstDate = panel.ListView2->model().index(0, 0);
    EXPECT_LE(panel.ListView2->sizeHintForIndex(firstDate).width(),
              panel.ListView2->columnWidth(0));
    form.Cs1->trigger();
    EXPECT_TRUE(memo.text().contains("Hour1 := 19;\r\nMin1 := 05;\r\nMonth1 := 1;\r\nDay1 := 3;\r\n"
                                     "{Description: ECB President Lagarde Speaks}\r\n"));
    EXPECT_TRUE(memo.text().contains("Hour2 := 7;\r\nMin2 := 30;\r\nMonth2 := 1;\r\nDay2 := 4;\r\n"
                                     "{Description: S&P Global Services PMI}\r\n"));
    EXPECT_FALSE(memo.text().contains("Hour3"));

    // EUR/USD on the second day leaves out the unknown currency; All takes it.
    choose(1, 0);
    form.Ec6->trigger();
    ASSERT_EQ(panel.ListView2->rows().size(), 3u);
    EXPECT_EQ(panel.ListView2->model().cellText(0, 1), "Tentative");
    EXPECT_EQ(panel.ListView2->model().cellText(1, 3), QStringLiteral("ECB's Šimkus Speaks"));
    EXPECT_EQ(panel.ListView2->model().cellText(2, 4), QStringLiteral("€27.1B"));
    EXPECT_EQ(marksOf(*panel.ListView2), (QList{mark(Low), mark(Low), mark(Medium)}));
    choose(1, 4);
    form.Ec6->trigger();
    ASSERT_EQ(panel.ListView2->rows().size(), 4u);
    EXPECT_EQ(panel.ListView2->rows()[3].subItems[1], "ZAR");
    // The tentative event has no minute to mark: a comment says so, and the
    // numbers go on without it.
    form.Cs1->trigger();
    EXPECT_TRUE(memo.text().contains("VTtime ---}\r\n"
                                     "{Without a time, not marked: 1 event on 1/5/2027}\r\n"
                                     "Point := H + (Gap);\r\n"));
    EXPECT_FALSE(memo.text().contains("Treasury"));
    EXPECT_TRUE(memo.text().contains("Hour1 := 3;\r\nMin1 := 15;\r\nMonth1 := 1;\r\nDay1 := 5;\r\n"
                                     "{Description: ECB's Šimkus Speaks}\r\n"));
    EXPECT_TRUE(memo.text().contains("{Description: Retail Sales y/y}"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(WeeklyCalendarWindow, TheDayStripAndTheChartTimeOfTheWeek) {
    importWeek(weekFixture());
    choose(0, 0);
    form.Ec6->trigger();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // The impact colours the ticks; the tooltip says it in words too.
    const std::vector<DayStrip::Tick> &ticks = panel.dayStrip->ticks();
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].event.minuteOfDay, 5);
    EXPECT_EQ(ticks[0].colour, impactColour(EventImpact::High));
    EXPECT_EQ(ticks[1].colour, impactColour(EventImpact::Medium));
    EXPECT_EQ(ticks[1].toolTip,
              "S&P Global Services PMI\nForecast: 56.8\nPrevious: 56.6\nMedium impact");
    EXPECT_TRUE(panel.dayStrip->accessibleDescription().contains("12:30 US Medium impact"));

    // In New York's winter 00:05 GMT is 19:05 the evening before.
    QComboBox &chartTime = *forms.Form3->chartTimeBox;
    form.Cs1->trigger();
    chartTime.setCurrentIndex(chartTime.findText("New York (EST/EDT)"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(memo.text().contains("{Times are chart time: New York (EST/EDT)}\r\n"));
    EXPECT_TRUE(
        memo.text().contains("Hour1 := 19;\r\nMin1 := 5;\r\nMonth1 := 1;\r\nDay1 := 3;\r\n"));
    EXPECT_TRUE(
        memo.text().contains("Hour2 := 7;\r\nMin2 := 30;\r\nMonth2 := 1;\r\nDay2 := 4;\r\n"));
}

TEST_F(WeeklyCalendarWindow, FailedDownloadKeepsTheListAndLeavesNoFile) {
    import(test::calendarPage({test::headingRow,
                               { "1/12/2006",
                                 "13:30",
                                 "US",
                                 "Sales",
                                 "1",
                                 "2" }}));
    const ListRows rows = form.ListView1->rows();
    form.setStatusText("before");

    importWeek("Not found", 404);

    EXPECT_EQ(errors, QStringList{"Chyba připojení!!"});
    EXPECT_EQ(details,
              QStringList{"HTTP 404 Not Found\n" + server.baseUrl() + test::weeklyCalendarTarget});
    EXPECT_FALSE(cursorBusyAtReport());
    EXPECT_EQ(form.ListView1->rows(), rows);
    EXPECT_EQ(form.statusText(), "before");
    EXPECT_EQ(itemsOf(*form.ComboBox2), QStringList{"1/12/2006"});
    EXPECT_EQ(workingFiles(), QStringList());
}

TEST_F(WeeklyCalendarWindow, DocumentThatIsNoExportKeepsTheListAndItsMarks) {
    importWeek(weekFixture());
    ASSERT_TRUE(errors.isEmpty());
    form.setStatusText("before");

    importWeek("<!DOCTYPE html>\n<html><head><title>Calendar</title></head><body></body></html>");

    // Without the copy, which importWeek removed, the box says why.
    EXPECT_EQ(errors, QStringList{"Chyba připojení!!"});
    EXPECT_EQ(details, QStringList{"Not a weekly calendar export (an HTML page), next try " +
                                   shownTime(monday.addSecs(15 * 60)).right(5) + '\n' +
                                   server.baseUrl() + test::weeklyCalendarTarget});
    EXPECT_FALSE(cursorBusyAtReport());
    EXPECT_EQ(form.ListView1->rows(), weekRows);
    EXPECT_EQ(form.ListView1->rowMark(2).colour, impactColour(EventImpact::High));
    EXPECT_EQ(form.statusText(), "before");
    EXPECT_EQ(form.ComboBox2->count(), 5);
    EXPECT_TRUE(workingFiles().isEmpty()) << workingFiles().join(' ').toStdString();
}

// Exports whose bytes are UTF-16 with a byte-order mark, or UTF-8 under a
// declaration of UTF-16, are read as what they are.
TEST_F(WeeklyCalendarWindow, ExportsShowTheirCharactersWhateverTheirSet) {
    const struct {
        const char *file;
        QString title;
    } cases[] = {
        {"weekly-declared-utf16-bytes-utf8.xml", QStringLiteral("Škoda €uro")},
        {"weekly-utf16le-bom.xml", QStringLiteral("Škoda €uro ünïcödé")},
        {"weekly-utf16be-bom.xml", QStringLiteral("Škoda €uro ünïcödé")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        errors.clear();
        importWeek(fixture(c.file));
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        const RowListModel &list = form.ListView1->model();
        ASSERT_EQ(list.rowCount(), 2);
        EXPECT_EQ(list.cellText(0, 3), "Description");
        EXPECT_EQ(list.cellText(1, 3), c.title);
        EXPECT_EQ(itemsOf(*form.ComboBox2), QStringList{"1/5/2027"});
        form.Ec6->trigger();
        EXPECT_EQ(panel.ListView2->model().cellText(0, 3), c.title);
        form.Cs1->trigger();
        EXPECT_TRUE(memo.text().contains("{Description: " + c.title + "}\r\n"));
    }
}

TEST_F(WeeklyCalendarWindow, ExportInAnUnknownSetKeepsTheList) {
    importWeek(weekFixture());
    ASSERT_TRUE(errors.isEmpty());
    form.setStatusText("before");

    importWeek("<?xml version=\"1.0\" encoding=\"x-no-such-set\"?>\n<weeklyevents>"
               "<event><title>GDP</title><date>01-08-2027</date><time>1:30pm</time></event>"
               "</weeklyevents>\n");

    EXPECT_EQ(errors, QStringList{"Unknown character set: x-no-such-set"});
    EXPECT_FALSE(cursorBusyAtReport());
    EXPECT_EQ(form.ListView1->rows(), weekRows);
    EXPECT_EQ(form.statusText(), "before");
    EXPECT_TRUE(workingFiles().isEmpty()) << workingFiles().join(' ').toStdString();
}

// Dates that are no day of the calendar, or not in the export's form, leave
// their events out; the script of the others writes only days that exist.
TEST_F(WeeklyCalendarWindow, EventsOnImpossibleDatesAreLeftOutAndCounted) {
    importWeek(fixture("weekly-odd-dates.xml"));

    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(form.statusText(),
              "* Times are listed GMT. 11 events without a valid date are not listed." +
                  fetchedMonday);
    EXPECT_EQ(itemsOf(*form.ComboBox2), QStringList({"1/1/2027", "2/29/2028", "12/31/2027"}));
    const struct {
        int dateItem;
        const char *moment; // 3:00 GMT is 22:00 the day before on the chart
    } cases[] = {
        {0, "Hour1 := 22;\r\nMin1 := 00;\r\nMonth1 := 12;\r\nDay1 := 31;\r\n"},
        {1, "Hour1 := 22;\r\nMin1 := 00;\r\nMonth1 := 2;\r\nDay1 := 28;\r\n"},
        {2, "Hour1 := 22;\r\nMin1 := 00;\r\nMonth1 := 12;\r\nDay1 := 30;\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dateItem);
        choose(c.dateItem, 4);
        form.Cs1->trigger();
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_TRUE(memo.text().contains(c.moment)) << memo.text().toStdString();
        EXPECT_FALSE(memo.text().contains("Hour2"));
    }
}

TEST_F(WeeklyCalendarWindow, ExportWithEveryEventTimedSaysOnlyGmt) {
    importWeek("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<weeklyevents><event>"
               "<title>GDP</title><country>USD</country><date>01-08-2027</date>"
               "<time>1:30pm</time><impact>High</impact></event></weeklyevents>\n");
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(form.statusText(), "* Times are listed GMT." + fetchedMonday);
    EXPECT_EQ(form.ListView1->rows().size(), 2u);
}

TEST_F(WeeklyCalendarWindow, CalendarPageImportDropsTheMarks) {
    importWeek(weekFixture());
    ASSERT_TRUE(form.ListView1->rowMark(1).colour.isValid());

    import(test::calendarPage({test::headingRow,
                               { "1/12/2006",
                                 "13:30",
                                 "US",
                                 "Sales",
                                 "1",
                                 "2" }}));

    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(form.ListView1->model().cellText(1, 0), "13:30");
    const RowListModel &list = form.ListView1->model();
    EXPECT_FALSE(list.data(list.index(1, 0), Qt::DecorationRole).isValid());
    EXPECT_EQ(list.data(list.index(1, 0), Qt::ToolTipRole).toString(), "13:30");
    form.Ec6->trigger();
    EXPECT_FALSE(panel.ListView2->model()
                     .data(panel.ListView2->model().index(0, 0), Qt::DecorationRole)
                     .isValid());
}

} // namespace
} // namespace vantreel
