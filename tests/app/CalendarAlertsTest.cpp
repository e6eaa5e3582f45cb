#include "app/CalendarChoices.h"
#include "platform/DesktopNotifier.h"
#include "platform/ElidingLabel.h"
#include "tests/app/CalendarWindowFixture.h"
#include "tests/support/NotificationBus.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace vantreel {
namespace {

using namespace std::chrono_literals;
using test::RecordingNotificationService;

// The weekly fixture with the Non-Farm report at another time (h:mmpm).
QByteArray weekWithPayrollsAt(const char *time) {
    QByteArray week = test::fixture("ff_calendar_thisweek.xml");
    const QByteArray payrolls = "Non-Farm Employment Change";
    const qsizetype at = week.indexOf(payrolls);
    const qsizetype timeAt = week.indexOf("1:30pm", at);
    return week.replace(timeAt, 6, time);
}

// The windows over the weekly fixture and a private session bus whose notification
// service records what it is asked to show; the time is the test's.
class CalendarAlerts : public test::CalendarWindow {
protected:
    CalendarAlerts() {
        services.useNotificationBus(bus.connection());
        services.notifier().setTimeout(300ms);
        form.setClock([this] { return clock; });
    }

    void importAt(const QDateTime &now,
                  const QByteArray &week = test::fixture("ff_calendar_thisweek.xml")) {
        clock = now;
        importWeek(week);
        ASSERT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    }
    // Moves the clock on and lets the window check, as its timer does.
    void checkAt(const QDateTime &now) {
        clock = now;
        form.checkCalendarTime();
    }
    [[nodiscard]] QStringList summaries() {
        QTest::qWait(50); // the calls travel through the bus
        QStringList shown;
        for (const test::RecordedNotification &call : service.calls())
            shown << call.summary;
        return shown;
    }

    static QDateTime friday(int hour, int minute) {
        return QDateTime({2027, 1, 8}, QTime(hour, minute), Qt::UTC);
    }

    test::PrivateSessionBus bus;
    RecordingNotificationService service{bus};
    QDateTime clock;
};

TEST_F(CalendarAlerts, WarnOncePerEventAtTheLeadTime) {
    importAt(friday(13, 0));
    EXPECT_EQ(form.nextEventLabel->text(),
              "Next: 13:30 GMT USD Non-Farm Employment Change (High) in 30 min");
    EXPECT_TRUE(summaries().isEmpty());
    checkAt(friday(13, 15));
    ASSERT_EQ(summaries(), QStringList({"USD: high impact in 15 min"}));
    const test::RecordedNotification &call = service.calls()[0];
    EXPECT_TRUE(call.body.startsWith("13:30 GMT ("));
    EXPECT_TRUE(
        call.body.endsWith(" local)\nNon-Farm Employment Change\nForecast: 165K, previous: 227K"))
        << call.body.toStdString();

    checkAt(friday(13, 16));
    importAt(friday(13, 17)); // a refresh
    checkAt(friday(13, 29));
    EXPECT_EQ(summaries().size(), 1);
    EXPECT_EQ(form.nextEventLabel->text(),
              "Next: 13:30 GMT USD Non-Farm Employment Change (High) in 1 min");
    // Remembered for the next run.
    EXPECT_EQ(loadCalendarChoices(services.settingsFile()).givenAlerts.size(), 1u);
}

TEST_F(CalendarAlerts, FollowThePairTheFiltersAndTheOptions) {
    form.ComboBox3->setCurrentText("GBP/JPY");
    importAt(QDateTime({2027, 1, 4}, {12, 0}, Qt::UTC));
    form.alertMedium->trigger(); // the S&P index at 12:30 is Medium, but not GBP/JPY's
    checkAt(QDateTime({2027, 1, 4}, {12, 16}, Qt::UTC));
    EXPECT_TRUE(summaries().isEmpty());

    form.ComboBox3->setCurrentText("EUR/USD"); // a change of pair checks at once
    EXPECT_EQ(summaries(), QStringList({"USD: medium impact in 14 min"}));
    EXPECT_TRUE(loadCalendarChoices(services.settingsFile()).alerts.medium);

    // High events of the filtered-out currencies do not warn; 30 minutes ahead does.
    form.alertLeads[2]->trigger();
    form.currencyMenu->findChild<QAction *>("CurrencyGBP")->trigger();
    checkAt(QDateTime({2027, 1, 7}, {11, 30}, Qt::UTC));
    form.ComboBox3->setCurrentText("GBP/USD");
    EXPECT_EQ(summaries().size(), 1);
    form.currencyMenu->findChild<QAction *>("CurrencyGBP")->trigger();
    EXPECT_EQ(summaries().last(), "GBP: high impact in 30 min");

    form.alertsOn->trigger(); // off
    checkAt(friday(13, 0));
    EXPECT_EQ(summaries().size(), 2);
    EXPECT_FALSE(loadCalendarChoices(services.settingsFile()).alerts.enabled);
}

TEST_F(CalendarAlerts, MovedEventWarnsAgainAtItsNewTime) {
    importAt(friday(13, 15));
    EXPECT_EQ(summaries(), QStringList({"USD: high impact in 15 min"}));
    importAt(friday(13, 20), weekWithPayrollsAt("2:00pm"));
    checkAt(friday(13, 40));
    EXPECT_EQ(summaries().size(), 1);
    checkAt(friday(13, 45));
    EXPECT_EQ(summaries(),
              QStringList({"USD: high impact in 15 min", "USD: high impact in 15 min"}));
}

TEST_F(CalendarAlerts, AsleepOverTheLeadTimeWarnsLateOrNotAtAll) {
    importAt(friday(12, 0));
    checkAt(friday(13, 25)); // the first check after the machine slept
    EXPECT_EQ(summaries(), QStringList({"USD: high impact in 5 min (late)"}));
}

// A service that hangs costs the window nothing: the call waits on the bus, the status
// line says once that alerts cannot be shown, and the countdown goes on.
TEST_F(CalendarAlerts, HungServiceDoesNotFreezeTheWindow) {
    service.setAnswer(RecordingNotificationService::Answer::Never);
    importAt(friday(13, 15));
    EXPECT_EQ(services.notifier().pendingCalls(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.notifier().pendingCalls() == 0; }, 5000));
    EXPECT_EQ(form.statusText(),
              "Alerts cannot be shown on the desktop: the notification service did not answer.");

    form.setStatusText("something else");
    form.ComboBox3->setCurrentText("GBP/USD");
    form.ComboBox3->setCurrentText("All");
    checkAt(QDateTime({2027, 1, 7}, {11, 50}, Qt::UTC)); // not due: nothing more to say
    importAt(QDateTime({2027, 1, 7}, {11, 46}, Qt::UTC));
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.notifier().pendingCalls() == 0; }, 5000));
    EXPECT_NE(form.statusText().left(6), "Alerts");
    EXPECT_EQ(form.nextEventLabel->text(),
              "Next: 12:00 GMT GBP Monetary Policy Summary (High) in 14 min");
}

// Reading the news does not silence the calendar: once a feed takes the list, the alerts and
// the countdown go on from the calendar's events as last shown, for the pair chosen.
TEST_F(CalendarAlerts, GoOnWhileAFeedHoldsTheList) {
    server.addRoute("/news.xml", 200,
                    "<rss><channel><title>t</title><item><title>i</title></item></channel></rss>");
    const auto loadFeed = [&] {
        form.ComboBox1->setEditText(server.url("/news.xml"));
        form.Button1->click();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
        ASSERT_FALSE(form.holdsCalendar());
    };
    clock = friday(12, 0);
    loadFeed();
    form.checkCalendarTime();
    EXPECT_TRUE(form.nextEventLabel->text().isEmpty()); // no calendar imported yet

    importAt(friday(13, 0));
    loadFeed();
    EXPECT_EQ(form.nextEventLabel->text(),
              "Next: 13:30 GMT USD Non-Farm Employment Change (High) in 30 min");
    checkAt(friday(13, 15));
    EXPECT_EQ(summaries(), QStringList({"USD: high impact in 15 min"}));
    EXPECT_EQ(form.nextEventLabel->text(),
              "Next: 13:30 GMT USD Non-Farm Employment Change (High) in 15 min");

    form.ComboBox3->setCurrentText("GBP/JPY");
    EXPECT_EQ(form.nextEventLabel->text(), "No upcoming event");
    form.ComboBox3->setCurrentText("EUR/USD");
    checkAt(friday(13, 29));
    EXPECT_EQ(form.nextEventLabel->text(),
              "Next: 13:30 GMT USD Non-Farm Employment Change (High) in 1 min");
    EXPECT_EQ(summaries().size(), 1);
    form.timesLocal->trigger(); // the label follows the times choice at once
    EXPECT_FALSE(form.nextEventLabel->text().contains(" GMT "))
        << form.nextEventLabel->text().toStdString();
}

// The alerts given are kept in the settings file; the next run gives none of them again.
TEST(CalendarAlertsAcrossRuns, ARestartGivesNoAlertTwice) {
    test::LocalHttpServer server;
    QTemporaryDir folder;
    const test::OwnSettingsFolder settings{folder.filePath("config")};
    server.addRoute(test::weeklyCalendarTarget.toUtf8(), 200,
                    test::fixture("ff_calendar_thisweek.xml"));
    test::PrivateSessionBus bus;
    RecordingNotificationService service{bus};
    for (const QTime time : {QTime(13, 15), QTime(13, 20)}) {
        test::ProgramWindows program{test::settingsFor(server.baseUrl(), folder.path())};
        program.services.useNotificationBus(bus.connection());
        program.form.setClock([time] { return QDateTime({2027, 1, 8}, time, Qt::UTC); });
        program.form.Ec7->trigger();
        QTest::qWait(50);
    }
    EXPECT_EQ(service.calls().size(), 1u);
}

} // namespace
} // namespace vantreel
