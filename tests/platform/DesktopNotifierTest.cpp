/*
 * Drives DesktopNotifier over a private session bus, so that what it sends and which signals
 * follow can be checked apart from the desktop the tests run on. A recording service stands in for
 * the real one and can be told to answer with an id, with an error or not at all. Where a bus is
 * used it is declared first, so it is destroyed after the service and the notifier connected to
 * it. The tests make their calls, then let qWaitFor() turn the event loop until the signal spies
 * or the count of pending calls show that the answers are in.
 */
#include "platform/DesktopNotifier.h"

#include "platform/Services.h"
#include "tests/support/NotificationBus.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using vantreel::DesktopNotifier;
using vantreel::test::PrivateSessionBus;
using vantreel::test::RecordingNotificationService;

namespace {

// Results arrive from the event loop, never inside notify(): a hung or missing service must
// not hold the window up while it waits.
TEST(DesktopNotifier, DeliversSummaryAndBodyToTheService) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    RecordingNotificationService service(bus);
    DesktopNotifier notifier(bus.connection());
    QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);
    QSignalSpy unavailable(&notifier, &DesktopNotifier::unavailable);

    // The line break, angle brackets and ampersand have to reach the service as they stand,
    // neither escaped nor dropped.
    notifier.notify(QStringLiteral("USD: high impact in 15 min"),
                    QStringLiteral("13:30 GMT (14:30 local)\nNon-Farm <Payrolls> & more"));
    notifier.notify(QStringLiteral("EUR: high impact in 15 min"), QString());
    EXPECT_EQ(notifier.pendingCalls(), 2);
    EXPECT_TRUE(delivered.isEmpty());

    // Five seconds is only the upper bound; the wait ends as soon as both deliveries are in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.size() == 2; }, 5000));
    ASSERT_EQ(service.calls().size(), 2u);
    EXPECT_EQ(service.calls()[0].summary, QStringLiteral("USD: high impact in 15 min"));
    EXPECT_EQ(service.calls()[0].body,
              QStringLiteral("13:30 GMT (14:30 local)\nNon-Farm <Payrolls> & more"));
    EXPECT_EQ(service.calls()[0].appName, QCoreApplication::applicationName());
    // In the notification protocol -1 leaves the time on screen to the service.
    EXPECT_EQ(service.calls()[0].expireTimeout, -1);
    EXPECT_EQ(service.calls()[1].summary, QStringLiteral("EUR: high impact in 15 min"));
    // Different ids show that the second alert did not replace the first.
    EXPECT_NE(delivered[0][0].toUInt(), delivered[1][0].toUInt());
    EXPECT_EQ(notifier.pendingCalls(), 0);
    EXPECT_TRUE(unavailable.isEmpty());
}

// One way for a notification to fail. The answer is read only if serviceRuns is true, so the Id in
// the "no service" row has no effect.
struct FailureCase {
    const char *name;
    bool serviceRuns;
    RecordingNotificationService::Answer answer;
    const char *reason; // part of the reason that failed() gives
};

// Each way a notification cannot be shown is reported on every call, and as unavailable
// once only, however many alerts follow.
TEST(DesktopNotifier, ReportsAFailingServiceOnceAsUnavailable) {
    const FailureCase cases[] = {
        {"no service", false, RecordingNotificationService::Answer::Id, "no notification service"},
        {"hung service", true, RecordingNotificationService::Answer::Never, "did not answer"},
        {"error answer", true, RecordingNotificationService::Answer::Error, "could not be shown"},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        PrivateSessionBus bus;
        ASSERT_TRUE(bus.isRunning());
        std::unique_ptr<RecordingNotificationService> service;
        if (c.serviceRuns) {
            service = std::make_unique<RecordingNotificationService>(bus);
            service->setAnswer(c.answer);
        }
        DesktopNotifier notifier(bus.connection());
        // Ends the calls to the hung service well within the five seconds waited below.
        notifier.setTimeout(300ms);
        QSignalSpy failed(&notifier, &DesktopNotifier::failed);
        QSignalSpy unavailable(&notifier, &DesktopNotifier::unavailable);

        for (int i = 0; i < 3; ++i)
            notifier.notify(QStringLiteral("USD: high impact in 15 min"), QStringLiteral("body"));
        EXPECT_TRUE(failed.isEmpty());

        ASSERT_TRUE(QTest::qWaitFor([&] { return failed.size() == 3; }, 5000));
        ASSERT_EQ(unavailable.size(), 1);
        EXPECT_TRUE(unavailable[0][0].toString().contains(QLatin1String(c.reason)))
            << unavailable[0][0].toString().toStdString();
        // Gives a second report that came late the time to arrive before the count is checked
        // again.
        QTest::qWait(50);
        EXPECT_EQ(unavailable.size(), 1);
        if (service) {
            // All three calls reached the service, so the notifier goes on trying after it has
            // reported the service as unavailable.
            EXPECT_EQ(service->calls().size(), 3u);
        }
    }
}

// A service that comes back and fails again is reported again: the user sees the state
// change, not only the first one of the run.
TEST(DesktopNotifier, ReportsUnavailableAgainAfterADelivery) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    RecordingNotificationService service(bus);
    DesktopNotifier notifier(bus.connection());
    QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);
    QSignalSpy unavailable(&notifier, &DesktopNotifier::unavailable);

    // The answers go error, id, error. Each result is waited for before the answer changes, so
    // that every call meets the answer meant for it.
    service.setAnswer(RecordingNotificationService::Answer::Error);
    notifier.notify(QStringLiteral("a"), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return unavailable.size() == 1; }, 5000));
    service.setAnswer(RecordingNotificationService::Answer::Id);
    notifier.notify(QStringLiteral("b"), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.size() == 1; }, 5000));
    service.setAnswer(RecordingNotificationService::Answer::Error);
    notifier.notify(QStringLiteral("c"), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return unavailable.size() == 2; }, 5000));
}

// Every window reaches the same notifier, so a missing service is reported once per run.
TEST(DesktopNotifier, IsSharedThroughTheServices) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    RecordingNotificationService service(bus);
    vantreel::Services services(vantreel::Settings::fromBuild());
    services.useNotificationBus(bus.connection());
    EXPECT_EQ(&services.notifier(), &services.notifier());

    services.notifier().notify(QStringLiteral("USD: high impact in 15 min"), QString());
    ASSERT_TRUE(service.waitForCalls(1));
    EXPECT_EQ(service.calls()[0].summary, QStringLiteral("USD: high impact in 15 min"));
}

// The temporary folder is empty, so the socket path names nothing and the connection fails from
// the start.
TEST(DesktopNotifier, ReportsABusThatCannotBeReached) {
    QTemporaryDir folder;
    const QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-bus")),
        QStringLiteral("vantreel-test-nowhere"));
    ASSERT_FALSE(nowhere.isConnected());
    DesktopNotifier notifier(nowhere);
    QSignalSpy unavailable(&notifier, &DesktopNotifier::unavailable);

    notifier.notify(QStringLiteral("a"), QString());
    notifier.notify(QStringLiteral("b"), QString());
    // No delivery can come here, so the wait is for both calls to be finished; only then does a
    // count of one mean one report for two failures.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.pendingCalls() == 0; }, 5000));
    ASSERT_EQ(unavailable.size(), 1);
    EXPECT_TRUE(unavailable[0][0].toString().contains(QLatin1String("not reachable")))
        << unavailable[0][0].toString().toStdString();
    // Qt keeps a named connection until it is disconnected by that name.
    QDBusConnection::disconnectFromBus(QStringLiteral("vantreel-test-nowhere"));
}

} // namespace
