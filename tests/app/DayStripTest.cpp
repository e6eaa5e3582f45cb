/*
 * Checks the strip that draws one day's events as labelled ticks along a time axis. The first
 * group imports a calendar page, opens the panel for a date and inspects the strip inside it:
 * positions, stacking, clicks and the line for the current time. The second group feeds ticks
 * straight to a strip of its own to check how it reads in different time zones. Throughout,
 * positions are minutes of the GMT day, from 0 to 1440, and xOfMinute turns them into pixels; a
 * zone changes the labels, not the places.
 */
#include "app/DayStrip.h"

#include "tests/app/CalendarWindowFixture.h"

#include <QMouseEvent>
#include <QTest>
#include <QTimeZone>

namespace vantreel {
namespace {

using test::calendarPage;

// panel and strip refer to objects owned by the forms of the base class. They are initialised in
// the order of declaration, so panel must stay before strip.
class DayStripOfPanel : public test::CalendarWindow {
protected:
    // Import the page before calling this, because the trigger fills the panel from what is
    // loaded. The strip is resized last, since its height hint depends on how high the labels
    // stack. A failed ASSERT here only leaves this helper, not the test that called it.
    void showPanel(const QString &date, int pair) {
        form.ComboBox2->setEditText(date);
        form.ComboBox3->setCurrentIndex(pair);
        form.Ec6->trigger();
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        strip.resize(600, strip.sizeHint().height());
    }

    [[nodiscard]] QStringList labels() const {
        QStringList codes;
        for (const DayStrip::Tick &tick : strip.ticks())
            codes << tick.code;
        return codes;
    }

    TForm2 &panel = *forms.Form2;
    DayStrip &strip = *panel.dayStrip;
};

TEST_F(DayStripOfPanel, OneTickPerEventAtItsTimeLabelledWithItsCode) {
    import(calendarPage({
        test::headingRow,
        {"1/12/2006", "08:30", "US", "Durable goods", "0.5%", "0.3%"},
        {"1/12/2006", "13:30", "US", "Retail Sales", "1.2%", "0.8%"},
        {"1/12/2006", "13:30", "EU", "ECB rate", "2", "2"},
        {"1/12/2006", "00:00", "JPN", "Tankan", "1", "2"},
        {"1/13/2006", "09:00", "UK", "other day", "1", "2"},
    }));
    showPanel("1/12/2006", 4);

    // The ticks keep the page's order, not the order of time: JPN at 00:00 comes last. The UK
    // event is missing because it belongs to the next day.
    EXPECT_EQ(labels(), (QStringList{"US", "US", "EU", "JPN"}));
    EXPECT_EQ(strip.day(), QDate(2006, 1, 12));
    const int widthOfDay = strip.xOfMinute(24 * 60) - strip.xOfMinute(0);
    EXPECT_GE(widthOfDay, 500);
    const struct {
        int tick;
        int minute;
    } positions[] = {{0, 8 * 60 + 30}, {1, 13 * 60 + 30}, {2, 13 * 60 + 30}, {3, 0}};
    for (const auto &p : positions) {
        SCOPED_TRACE(p.tick);
        EXPECT_NEAR(strip.tickRect(p.tick).center().x(), strip.xOfMinute(p.minute), 1);
        // Multiplying before the integer division keeps the precision. With a day 500 pixels wide,
        // 08:30 is minute 510 and lies 500 * 510 / 1440 = 177 pixels from the start. The centre of
        // a label may differ by one pixel through rounding.
        EXPECT_EQ(strip.xOfMinute(p.minute), strip.xOfMinute(0) + widthOfDay * p.minute / 1440);
    }
    // The two events at 13:30 stack; their labels do not cover each other.
    EXPECT_FALSE(strip.tickRect(1).intersects(strip.tickRect(2)) &&
                 strip.tickRect(1).top() == strip.tickRect(2).top());
    EXPECT_NE(strip.tickRect(1).top(), strip.tickRect(2).top());
    // Stacked ticks share their foot and differ at the top, so the rectangle of the higher one
    // reaches down past the lower label.
    EXPECT_EQ(strip.tickRect(1).bottom(), strip.tickRect(2).bottom());
    EXPECT_TRUE(strip.rect().contains(strip.tickRect(1)));
    EXPECT_TRUE(strip.rect().contains(strip.tickRect(2)));

    EXPECT_EQ(strip.ticks()[1].toolTip, "Retail Sales\nForecast: 1.2%\nPrevious: 0.8%");
    EXPECT_EQ(strip.accessibleName(), "Day at a glance");
    EXPECT_TRUE(strip.accessibleDescription().contains("13:30 EU"));
}

// However crowded the day, the strip stays a strip: its labels stack a few high and stand
// on it, and the open panel keeps its size.
TEST_F(DayStripOfPanel, ACrowdedDayKeepsThePanelItsSize) {
    // The panel is opened once before the import, so that its size without these events is known.
    // Events are processed before each measurement to let pending layout work finish.
    form.Ec6->trigger();
    QApplication::processEvents();
    const QSize panelSize = panel.size();
    std::vector<test::PageEvent> rows{test::headingRow};
    for (int e = 0; e < 300; ++e)
        rows.push_back({"1/12/2006", e % 2 == 0 ? "13:30" : "13:31", "US", "Event", "1", "2"});
    import(calendarPage(rows));
    showPanel("1/12/2006", 4);
    QApplication::processEvents();
    ASSERT_EQ(strip.ticks().size(), 300u);
    EXPECT_EQ(panel.size(), panelSize);
    // The limit is ten rows of text with 8 pixels added to each: 240 pixels for a font 16 pixels
    // high. It grows with the font, so the check does not depend on the machine's fonts, while 300
    // events in two neighbouring minutes would go far beyond it if each took a row.
    EXPECT_LT(strip.sizeHint().height(), 10 * (strip.fontMetrics().height() + 8));
    for (int tick = 0; tick < 300; ++tick)
        ASSERT_TRUE(strip.rect().contains(strip.tickRect(tick))) << tick;
}

TEST_F(DayStripOfPanel, ClickingATickSelectsItsRow) {
    import(calendarPage({
        test::headingRow,
        {"1/12/2006", "08:30", "US", "first", "1", "2"},
        {"1/12/2006", "Tentative", "US", "no time", "1", "2"},
        {"1/12/2006", "20:00", "US", "last", "1", "2"},
    }));
    showPanel("1/12/2006", 0);
    // "Tentative" is no time of day, so that event has a row in the list but no tick. From there
    // on tick and row numbers differ: tick 1 is row 2.
    ASSERT_EQ(strip.ticks().size(), 2u);

    // The label of the second tick belongs to the panel's third row.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tickRect(1).topLeft() + QPoint(2, 2));
    EXPECT_EQ(panel.ListView2->selectedIndex(), 2);
    // The first click hits the label near its corner, this one the middle of the tick's rectangle;
    // both must select the row.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tickRect(0).center());
    EXPECT_EQ(panel.ListView2->selectedIndex(), 0);
}

TEST_F(DayStripOfPanel, NowLineOnlyOnToday) {
    import(calendarPage({test::headingRow, { "12/22/2026", "08:30", "US", "event", "1", "2" }}));
    showPanel("12/22/2026", 0);

    // A clock handed to the strip fixes the current time, so the result does not depend on the day
    // the test runs. 15:00 GMT is minute 900.
    strip.setClock([] { return QDateTime(QDate(2026, 12, 22), QTime(15, 0), Qt::UTC); });
    ASSERT_TRUE(strip.nowX().has_value());
    EXPECT_EQ(*strip.nowX(), strip.xOfMinute(15 * 60));
    // Later the same instant is another day in GMT.
    strip.setClock([] { return QDateTime(QDate(2026, 12, 23), QTime(0, 10), Qt::UTC); });
    EXPECT_FALSE(strip.nowX().has_value());
}

// 14:00 and 16:00 GMT: 23:00 and 01:00 in Tokyo, on two local days.
std::vector<DayStrip::Tick> twoLocalDays() {
    std::vector<DayStrip::Tick> ticks(2);
    for (int row = 0; row < 2; ++row) {
        ticks[std::size_t(row)].event.row = row;
        // Row 0 gives 14 * 60 = 840 and row 1 gives 16 * 60 = 960. These are GMT minutes, whatever
        // zone the strip is set to later.
        ticks[std::size_t(row)].event.minuteOfDay = (14 + 2 * row) * 60;
        ticks[std::size_t(row)].code = "JP";
    }
    return ticks;
}

// The strip spans the chosen GMT day in any zone: its marks read the zone's hours and the
// local midnight within the span names the new day, so events either side of it stay apart.
TEST(DayStripZones, MarksReadTheZonesHoursOverTheGmtDay) {
    using Marks = std::vector<DayStrip::HourMark>;
    const auto hours = [](std::initializer_list<std::pair<int, const char *>> marks) {
        Marks made;
        // The third value marks the start of a new local day. It is taken from the label, since
        // only a date such as "1/8" contains a slash.
        for (const auto &[minute, label] : marks)
            made.push_back({minute, label, QString(label).contains('/')});
        return made;
    };
    // Marks stand at local hours divisible by three, so their minutes shift with the zone. In
    // Kolkata the GMT day begins at 05:30, which puts the first mark, 06, at minute 30 and the
    // local midnight at 1110. In New York it begins at 19:00 the day before, so 21 is at 120 and
    // midnight at 300. A mark on either edge counts, which gives Tokyo 09 twice. UTC has no date
    // mark: its midnights are the two ends, 00 and 24.
    const struct {
        const char *zone;
        Marks marks;
        const char *span;
    } cases[] = {
        {"UTC",
         {{0, "00"},
          {180, "03"},
          {360, "06"},
          {540, "09"},
          {720, "12"},
          {900, "15"},
          {1080, "18"},
          {1260, "21"},
          {1440, "24"}},
         "24 hours of the chosen day in GMT"},
        {"Asia/Tokyo",
         hours({{0, "09"},
                {180, "12"},
                {360, "15"},
                {540, "18"},
                {720, "21"},
                {900, "1/8"},
                {1080, "03"},
                {1260, "06"},
                {1440, "09"}}),
         "1/7 09:00 to 1/8 09:00"},
        {"Asia/Kolkata",
         hours({{30, "06"},
                {210, "09"},
                {390, "12"},
                {570, "15"},
                {750, "18"},
                {930, "21"},
                {1110, "1/8"},
                {1290, "03"}}),
         "1/7 05:30 to 1/8 05:30"},
        {"America/New_York",
         hours({{120, "21"},
                {300, "1/7"},
                {480, "03"},
                {660, "06"},
                {840, "09"},
                {1020, "12"},
                {1200, "15"},
                {1380, "18"}}),
         "1/6 19:00 to 1/7 19:00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        DayStrip strip;
        strip.resize(600, strip.sizeHint().height());
        const QTimeZone zone =
            QByteArray(c.zone) == "UTC" ? QTimeZone::utc() : QTimeZone(QByteArray(c.zone));
        ASSERT_TRUE(zone.isValid());
        strip.setTimeZone(zone);
        strip.setDay(QDate(2027, 1, 7), twoLocalDays());
        EXPECT_EQ(strip.hourMarks(), c.marks);
        EXPECT_TRUE(strip.accessibleDescription().contains(c.span))
            << strip.accessibleDescription().toStdString();
        // In Tokyo the first event reads 23:00 and the second 01:00. Placed by local hour they
        // would swap sides; placed by GMT minute they stay in order.
        EXPECT_LT(strip.tickRect(0).center().x(), strip.tickRect(1).center().x());
    }

    DayStrip tokyo;
    tokyo.resize(600, tokyo.sizeHint().height());
    tokyo.setTimeZone(QTimeZone("Asia/Tokyo"));
    tokyo.setDay(QDate(2027, 1, 7), twoLocalDays());
    // The description gives the events in local time, although the ticks hold GMT minutes.
    EXPECT_TRUE(tokyo.accessibleDescription().contains("23:00 JP, 01:00 JP"))
        << tokyo.accessibleDescription().toStdString();
    // Now is on the strip while it is within the GMT day, whatever the local date.
    tokyo.setClock([] { return QDateTime(QDate(2027, 1, 7), QTime(15, 30), Qt::UTC); });
    ASSERT_TRUE(tokyo.nowX().has_value());
    // 15:30 GMT is already 00:30 on 1/8 in Tokyo, yet the line stands at minute 930 of the chosen
    // GMT day.
    EXPECT_EQ(*tokyo.nowX(), tokyo.xOfMinute(15 * 60 + 30));
    tokyo.setClock([] { return QDateTime(QDate(2027, 1, 6), QTime(23, 30), Qt::UTC); });
    EXPECT_FALSE(tokyo.nowX().has_value()); // 1/7 08:30 in Tokyo, but the GMT day before
}

} // namespace
} // namespace vantreel
