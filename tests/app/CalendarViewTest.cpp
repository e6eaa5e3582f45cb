#include "app/CalendarChoices.h"
#include "app/DayStrip.h"
#include "app/TForm3.h"
#include "platform/ElidingLabel.h"
#include "platform/SettingsFile.h"
#include "tests/app/CalendarWindowFixture.h"
#include "tests/calendar/ICalendarReading.h"

#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <ctime>

namespace vantreel {
namespace {

using test::itemsOf;

// The windows over the weekly fixture (4 to 8 January 2027), with the time fixed.
class CalendarView : public test::CalendarWindow {
protected:
    void importWeek(const QDateTime &now = QDateTime({2027, 1, 7}, {9, 0}, Qt::UTC)) {
        clock = now;
        form.setClock([this] { return clock; });
        CalendarWindow::importWeek(test::fixture("ff_calendar_thisweek.xml"));
        ASSERT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    }

    // The titles of the panel's rows.
    [[nodiscard]] QStringList panelTitles() const {
        QStringList titles;
        for (int row = 0; row < panel.ListView2->rowCount(); ++row)
            titles << panel.ListView2->model().cellText(row, 3);
        return titles;
    }

    [[nodiscard]] QStringList listTitles() const {
        QStringList titles;
        for (int row = 1; row < form.ListView1->rowCount(); ++row)
            titles << form.ListView1->model().cellText(row, 3);
        return titles;
    }

    TForm2 &panel = *forms.Form2;
    QDateTime clock;
};

TEST_F(CalendarView, DateBoxSelectsTodayWhenTheWeekHoldsIt) {
    const struct {
        const char *name;
        QDateTime now;
        QString selected;
    } cases[] = {
        {"Thursday", QDateTime({2027, 1, 7}, {9, 0}, Qt::UTC), "1/7/2027"},
        // Late on Wednesday in New York is Thursday in GMT.
        {"by GMT", QDateTime({2027, 1, 6}, {23, 30}, QTimeZone("America/New_York")), "1/7/2027"},
        {"a day without events", QDateTime({2027, 1, 9}, {12, 0}, Qt::UTC), "1/4/2027"},
        {"another week", QDateTime({2027, 2, 1}, {12, 0}, Qt::UTC), "1/4/2027"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        importWeek(c.now);
        EXPECT_EQ(itemsOf(*form.ComboBox2),
                  QStringList({"1/4/2027", "1/5/2027", "1/6/2027", "1/7/2027", "1/8/2027"}));
        EXPECT_EQ(form.ComboBox2->currentText(), c.selected);
    }
}

// While the panel is open, every change of what it shows refills it and its strip.
TEST_F(CalendarView, OpenPanelFollowsDatePairAndList) {
    form.ComboBox3->setCurrentText("All");
    importWeek();
    form.Ec6->trigger();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panelTitles(),
              QStringList({"Monetary Policy Summary", "CPI y/y", "Household Spending y/y"}));
    EXPECT_EQ(panel.dayStrip->ticks().size(), 3u);
    EXPECT_EQ(panel.dayStrip->day(), QDate(2027, 1, 7));

    form.ComboBox2->setCurrentText("1/8/2027");
    EXPECT_EQ(panelTitles(), QStringList({"Non-Farm Employment Change"}));
    EXPECT_EQ(panel.dayStrip->day(), QDate(2027, 1, 8));

    form.ComboBox3->setCurrentText("GBP/JPY");
    EXPECT_EQ(panelTitles(), QStringList());
    EXPECT_TRUE(panel.emptyReason->isVisibleTo(&panel));
    EXPECT_EQ(panel.emptyReason->text(), "No events for GBP/JPY on 1/8/2027");
    EXPECT_TRUE(panel.dayStrip->ticks().empty());

    form.ComboBox2->setCurrentText("1/7/2027");
    EXPECT_EQ(panelTitles(), QStringList({"Monetary Policy Summary", "Household Spending y/y"}));
    EXPECT_FALSE(panel.emptyReason->isVisibleTo(&panel));

    // A feed in the list: the list's calendar view ends, the panel keeps the events.
    server.addRoute("/index2.php?option=com_rss", 200,
                    "<rss><channel><title>t</title><item><title>i</title></item></channel></rss>");
    form.Button1->click();
    EXPECT_FALSE(form.holdsCalendar());
    EXPECT_EQ(panelTitles(), QStringList({"Monetary Policy Summary", "Household Spending y/y"}));
    EXPECT_FALSE(form.nextEventLabel->text().isEmpty()); // the countdown goes on
    EXPECT_FALSE(form.filterBar->isVisibleTo(&form));
    form.ComboBox2->setCurrentText("1/8/2027");
    EXPECT_EQ(panelTitles(), QStringList());
    EXPECT_EQ(panel.emptyReason->text(), "No events for GBP/JPY on 1/8/2027");

    // A new import refills the open panel.
    importWeek();
    EXPECT_EQ(panelTitles(), QStringList({"Monetary Policy Summary", "Household Spending y/y"}));
}

TEST_F(CalendarView, ClosedPanelStaysAsItWas) {
    importWeek();
    form.ComboBox3->setCurrentText("All");
    form.Ec6->trigger();
    panel.close();
    form.ComboBox2->setCurrentText("1/8/2027");
    EXPECT_EQ(panelTitles(),
              QStringList({"Monetary Policy Summary", "CPI y/y", "Household Spending y/y"}));
}

TEST_F(CalendarView, EmptyPanelBeforeAnyImportSaysSo) {
    form.Ec6->trigger();
    EXPECT_EQ(panel.ListView2->rowCount(), 0);
    EXPECT_TRUE(panel.emptyReason->isVisibleTo(&panel));
    EXPECT_EQ(panel.emptyReason->text(), "No calendar imported yet");
}

// Import the week, filter to High and USD, and watch everything that shows events follow.
TEST_F(CalendarView, FiltersHideEventsEverywhere) {
    importWeek();
    const ListRows imported = form.ListView1->rows();
    ASSERT_TRUE(form.filterBar->isVisibleTo(&form));
    for (QToolButton *toggle :
         {form.impactHigh, form.impactMedium, form.impactLow, form.impactHoliday})
        EXPECT_TRUE(toggle->isEnabled() && toggle->isChecked());
    QStringList currencies;
    for (QAction *item : form.currencyMenu->actions())
        if (!item->isSeparator())
            currencies << item->text() + (item->isChecked() ? "+" : "-");
    EXPECT_EQ(currencies,
              QStringList({"All+", "CHF+", "CNY+", "EUR+", "GBP+", "JPY+", "USD+", "ZAR+"}));
    form.Ec6->trigger();

    form.impactMedium->click();
    form.impactLow->click();
    form.impactHoliday->click();
    form.currencyMenu->findChild<QAction *>("CurrencyAll")->trigger(); // every currency off
    EXPECT_EQ(form.ListView1->rowCount(), 1);                          // the header alone
    form.currencyMenu->findChild<QAction *>("CurrencyUSD")->trigger();

    EXPECT_EQ(listTitles(), QStringList({"Non-Farm Employment Change"}));
    EXPECT_EQ(itemsOf(*form.ComboBox2), QStringList({"1/8/2027"}));
    EXPECT_EQ(form.ComboBox2->currentText(), "1/8/2027");
    EXPECT_EQ(panelTitles(), QStringList({"Non-Farm Employment Change"}));
    ASSERT_EQ(panel.dayStrip->ticks().size(), 1u);
    EXPECT_EQ(panel.dayStrip->ticks()[0].event.minuteOfDay, 13 * 60 + 30);
    form.Cs1->trigger();
    const QString script = forms.Form3->Memo1->toPlainText();
    EXPECT_TRUE(script.contains("Non-Farm Employment Change"));
    EXPECT_EQ(script.count("{Description:"), 1);

    // Remembered in the settings file, as a person can read it.
    const CalendarChoices saved = loadCalendarChoices(SettingsFile());
    EXPECT_EQ(saved.filter.hiddenImpacts,
              (std::set{EventImpact::Medium, EventImpact::Low, EventImpact::Holiday}));
    EXPECT_EQ(saved.filter.hiddenCurrencies,
              (std::set<std::string>{"CHF", "CNY", "EUR", "GBP", "JPY", "ZAR"}));

    // Everything on again is the import as it came, byte for byte.
    form.impactMedium->click();
    form.impactLow->click();
    form.impactHoliday->click();
    form.currencyMenu->findChild<QAction *>("CurrencyAll")->trigger();
    EXPECT_EQ(form.ListView1->rows(), imported);
    EXPECT_TRUE(loadCalendarChoices(SettingsFile()).filter.showsAll());
}

// A calendar page rates no impacts: its toggles cannot be used, its currencies can.
TEST_F(CalendarView, PageImportHasNoImpactToggles) {
    import(test::calendarPage({test::headingRow,
                               {"1/12/2006", "08:30", "US", "US event", "1", "2"},
                               {"1/12/2006", "09:00", "EU", "EU event", "1", "2"},
                               { "1/13/2006",
                                 "09:00",
                                 "EU",
                                 "EU later",
                                 "1",
                                 "2" }}));
    ASSERT_TRUE(errors.isEmpty());
    for (QToolButton *toggle :
         {form.impactHigh, form.impactMedium, form.impactLow, form.impactHoliday})
        EXPECT_FALSE(toggle->isEnabled());
    form.currencyMenu->findChild<QAction *>("CurrencyEUR")->trigger();
    EXPECT_EQ(listTitles(), QStringList({"US event"}));
    EXPECT_EQ(itemsOf(*form.ComboBox2), QStringList({"1/12/2006"}));
}

// The filter is read when the windows are made: a choice of the last run holds.
TEST_F(CalendarView, FilterOfTheLastRunHolds) {
    // As the file of the run holds them when its windows are made.
    services.settingsFile().setValue(hiddenImpactsSetting, {"Low", "Medium"});
    services.settingsFile().setValue(hiddenCurrenciesSetting, {"EUR"});
    Forms later{services};
    TForm1 &window = *later.Form1;
    window.setClock([] { return QDateTime({2027, 1, 7}, {9, 0}, Qt::UTC); });
    server.addRoute(test::weeklyCalendarTarget.toUtf8(), 200,
                    test::fixture("ff_calendar_thisweek.xml"));
    window.Ec7->trigger();
    EXPECT_FALSE(window.impactLow->isChecked());
    QStringList titles;
    for (int row = 1; row < window.ListView1->rowCount(); ++row)
        titles << window.ListView1->model().cellText(row, 3);
    EXPECT_EQ(titles, QStringList({"Bank Holiday", "Monetary Policy Summary",
                                   "Non-Farm Employment Change"}));
}

// The local zone for one test, back to the run's own afterwards.
class LocalZone {
public:
    explicit LocalZone(const char *zone) : before(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        qputenv("TZ", before);
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    QByteArray before;
};

TEST_F(CalendarView, LocalTimesChangeOnlyWhatIsShown) {
    const LocalZone prague("Europe/Prague");
    importWeek();
    const ListRows imported = form.ListView1->rows();
    form.ComboBox3->setCurrentText("All");
    form.ComboBox2->setCurrentText("1/7/2027");
    form.Ec6->trigger();

    form.timesLocal->trigger();
    EXPECT_TRUE(form.timesLocal->isChecked());
    // Thursday 23:30 GMT is Friday 00:30 in Prague.
    const RowListModel &list = form.ListView1->model();
    EXPECT_EQ(list.cellText(1, 0), "All Day"); // a holiday has no time to move
    EXPECT_EQ(list.cellText(2, 0), "01:05");
    EXPECT_EQ(list.cellText(11, 0), "00:30");
    EXPECT_EQ(list.cellText(11, 1), "1/8/2027");
    EXPECT_EQ(list.cellText(0, 0), "Time"); // the header stays
    EXPECT_EQ(form.ListView1->rows(), imported);
    const QString fetched = " Fetched " + test::shownTime(clock) + ".";
    EXPECT_EQ(form.statusText(), "* Times are listed in local time (CET)." + fetched);
    EXPECT_TRUE(form.nextEventLabel->text().startsWith("Next: 13:00 CET "))
        << form.nextEventLabel->text().toStdString();
    EXPECT_EQ(panel.windowTitle(), "Economic event panel - in local times");
    EXPECT_EQ(panel.ListView2->accessibleDescription(),
              "Events of the chosen day and pair, times in local time");
    EXPECT_EQ(panel.ListView2->model().cellText(0, 1), "13:00");
    ASSERT_EQ(panel.dayStrip->ticks().size(), 3u);
    // The strip spans the chosen GMT day; its marks read Prague's hours.
    EXPECT_EQ(panel.dayStrip->ticks()[0].event.minuteOfDay, 12 * 60);
    EXPECT_EQ(panel.dayStrip->hourMarks().front().label, "03"); // 02:00 GMT
    EXPECT_EQ(panel.dayStrip->hourMarks()[7].label, "1/8");     // 23:00 GMT
    EXPECT_TRUE(loadCalendarChoices(SettingsFile()).localTimes);

    // The selection and the script read the rows as imported: 12:00 GMT is 7 in VTtime.
    form.Cs1->trigger();
    EXPECT_TRUE(forms.Form3->Memo1->toPlainText().contains("Hour1 := 7;"));

    form.timesGmt->trigger();
    EXPECT_EQ(list.cellText(2, 0), "00:05");
    EXPECT_EQ(form.statusText(), "* Times are listed GMT." + fetched);
    EXPECT_TRUE(form.nextEventLabel->text().startsWith("Next: 12:00 GMT "));
    EXPECT_EQ(panel.ListView2->model().cellText(0, 1), "12:00");
    EXPECT_EQ(panel.windowTitle(), "Economic event panel - in GTM times");
}

// The file's events as Python's icalendar reads them (ics_events.py).
QStringList eventsReadByPython(const QString &path) {
    QProcess python;
    python.start(VANTREEL_ICALENDAR_PYTHON, {VANTREEL_ICS_EVENTS, path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {"python3 failed: " + QString::fromUtf8(python.readAllStandardError())};
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QStringList eventsReadByLibical(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"(no file)"};
    QStringList lines;
    for (const std::string &line : test::eventsReadByLibical(file.readAll().toStdString()))
        lines << QString::fromStdString(line);
    return lines;
}

TEST_F(CalendarView, ExportsTheEventsShownForCalendarApplications) {
    importWeek();
    const QString path = folder.filePath("week.ics");
    form.setExportFileChooser([&] { return path; });
    form.impactMedium->click();
    form.impactLow->click();
    form.Ec8->trigger();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    // The bank holiday goes as a day-long event; the high ones at their minute.
    EXPECT_EQ(form.statusText(), "4 events exported to " + QDir::toNativeSeparators(path) + ".");

    const QStringList byPython = eventsReadByPython(path);
    EXPECT_EQ(byPython, eventsReadByLibical(path));
    ASSERT_EQ(byPython.size(), 4) << byPython.join('\n').toStdString();
    EXPECT_TRUE(byPython[0].contains("\t20270104\t86400\tJPY: Bank Holiday\t"));
    QStringList parts = byPython[3].split('\t');
    ASSERT_EQ(parts.size(), 6);
    parts.removeFirst();
    EXPECT_EQ(parts, QStringList({"20270108T133000Z", "900", "USD: Non-Farm Employment Change",
                                  "Impact: High\\nForecast: 165K\\nPrevious: 227K", "-900"}));

    // The same week again, with an hour of warning and every event: the same UIDs for the
    // same events, which a calendar application updates.
    form.alertLeads[3]->trigger();
    form.impactMedium->click();
    form.impactLow->click();
    form.Ec8->trigger();
    const QStringList again = eventsReadByPython(path);
    EXPECT_EQ(again, eventsReadByLibical(path));
    ASSERT_EQ(again.size(), 12);
    QStringList firstUids, againUids;
    for (const QString &line : byPython)
        if (!line.endsWith('\t')) // the holiday warns of nothing
            firstUids << line.section('\t', 0, 0);
    for (const QString &line : again)
        if (line.endsWith("\t-3600"))
            againUids << line.section('\t', 0, 0);
    EXPECT_EQ(againUids, firstUids);
}

TEST_F(CalendarView, ExportThatCannotBeWrittenSaysWhyAndLeavesNoFile) {
    importWeek();
    const QString blocked = folder.filePath("week.ics");
    ASSERT_TRUE(QDir().mkpath(blocked)); // a folder where the file should go
    form.setExportFileChooser([&] { return blocked; });
    form.Ec8->trigger();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Cannot export the calendar to " +
                                     QDir::toNativeSeparators(blocked) + ": "))
        << errors[0].toStdString();
    EXPECT_GT(errors[0].size(), QString("Cannot export the calendar to " + blocked + ": ").size());
    EXPECT_EQ(QDir(folder.path()).entryList({"*.ics*", ".*ics*"}, QDir::Files | QDir::Hidden),
              QStringList());

    // A cancelled choice writes nothing and says nothing.
    form.setExportFileChooser([] { return QString(); });
    form.Ec8->trigger();
    EXPECT_EQ(errors.size(), 1);
}

} // namespace
} // namespace vantreel
