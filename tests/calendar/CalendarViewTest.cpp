/*
 * Drives the calendar windows through their actions and boxes and checks what the user then sees.
 * importWeek fixes the clock, serves the weekly fixture and imports it; the tests then change the
 * date, the pair or the list and read the panel's titles, its day strip and its reason for being
 * empty. The panel follows such changes only while it is open.
 */
#include "app/DayStrip.h"
#include "tests/calendar/CalendarWindowFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vantreel {
namespace {

using test::itemsOf;

// The windows over the weekly fixture (4 to 8 January 2027), with the time fixed.
class CalendarView : public test::CalendarWindow {
protected:
    void importWeek(const QDateTime &now = QDateTime({2027, 1, 7}, {9, 0}, Qt::UTC)) {
        // The clock and the route must be in place before Ec7 is triggered, as the import uses
        // both. The lambda reads the member at each call, so a later import can move the time just
        // by setting it.
        clock = now;
        form.setClock([this] { return clock; });
        server.addRoute(test::weeklyCalendarTarget.toUtf8(), 200,
                        test::fixture("ff_calendar_thisweek.xml"));
        form.Ec7->trigger();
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
    // Today is taken in GMT: 23:30 on 6 January in New York is 04:30 on the 7th. 6 January itself
    // has no events and is not in the box, so the first date, 1/4/2027, is selected, as it is for
    // a day in another week.
    const struct {
        const char *name;
        QDateTime now;
        QString selected;
    } cases[] = {
        {"Thursday", QDateTime({2027, 1, 7}, {9, 0}, Qt::UTC), "1/7/2027"},
        // Late on Wednesday in New York is Thursday in GMT.
        {"by GMT", QDateTime({2027, 1, 6}, {23, 30}, QTimeZone("America/New_York")), "1/7/2027"},
        {"a day without events", QDateTime({2027, 1, 6}, {12, 0}, Qt::UTC), "1/4/2027"},
        {"another week", QDateTime({2027, 2, 1}, {12, 0}, Qt::UTC), "1/4/2027"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The same form imports once per case, so the dates must be replaced each time; added ones
        // would show up as repeats.
        importWeek(c.now);
        EXPECT_EQ(itemsOf(*form.ComboBox2),
                  QStringList({"1/4/2027", "1/5/2027", "1/7/2027", "1/8/2027"}));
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

    // Setting the box is enough: Ec6 is not triggered again, so the refill must come from the
    // change itself.
    form.ComboBox2->setCurrentText("1/8/2027");
    EXPECT_EQ(panelTitles(), QStringList({"Non-Farm Employment Change"}));
    EXPECT_EQ(panel.dayStrip->day(), QDate(2027, 1, 8));

    form.ComboBox3->setCurrentText("GBP/JPY");
    EXPECT_EQ(panelTitles(), QStringList());
    EXPECT_TRUE(panel.emptyReason->isVisibleTo(&panel));
    EXPECT_EQ(panel.emptyReason->text(), "No events for GBP/JPY on 1/8/2027");
    EXPECT_TRUE(panel.dayStrip->ticks().empty());

    form.ComboBox2->setCurrentText("1/7/2027");
    // Back on 7 January, the pair GBP/JPY still filters, so "CPI y/y" is gone from the three
    // titles seen under "All".
    EXPECT_EQ(panelTitles(), QStringList({"Monetary Policy Summary", "Household Spending y/y"}));
    EXPECT_FALSE(panel.emptyReason->isVisibleTo(&panel));

    // A feed in the list: no calendar any more.
    server.addRoute("/index2.php?option=com_rss", 200,
                    "<rss><channel><title>t</title><item><title>i</title></item></channel></rss>");
    form.Button1->click();
    EXPECT_FALSE(form.holdsCalendar());
    EXPECT_EQ(panel.emptyReason->text(), "No calendar imported yet");
    EXPECT_TRUE(form.NextEventLabel->text().isEmpty());
    EXPECT_FALSE(form.FilterBar->isVisibleTo(&form));

    // A new import refills the open panel.
    importWeek();
    // The chosen pair outlives both the feed and the new import, so two titles are listed here and
    // not three.
    EXPECT_EQ(panelTitles(), QStringList({"Monetary Policy Summary", "Household Spending y/y"}));
}

TEST_F(CalendarView, ClosedPanelStaysAsItWas) {
    importWeek();
    form.ComboBox3->setCurrentText("All");
    form.Ec6->trigger();
    panel.close();
    // The same change refills an open panel, but here the titles must stay those of 7 January.
    form.ComboBox2->setCurrentText("1/8/2027");
    EXPECT_EQ(panelTitles(),
              QStringList({"Monetary Policy Summary", "CPI y/y", "Household Spending y/y"}));
}

TEST_F(CalendarView, EmptyPanelBeforeAnyImportSaysSo) {
    // The panel can be opened without a calendar; it then gives the same reason as after a feed
    // has replaced one.
    form.Ec6->trigger();
    EXPECT_EQ(panel.ListView2->rowCount(), 0);
    EXPECT_TRUE(panel.emptyReason->isVisibleTo(&panel));
    EXPECT_EQ(panel.emptyReason->text(), "No calendar imported yet");
}

} // namespace
} // namespace vantreel
