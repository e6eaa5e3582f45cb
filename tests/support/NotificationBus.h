#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>
#include <vector>

class QProcess;

namespace vantreel::test {

// A private session bus: its own dbus-daemon, started for the test and stopped when the
// object goes, so no test touches the desktop's bus or another run's. The daemon's
// configuration is a session bus's with no service folders, so nothing is started on
// demand: a name is there only when a test's object owns it.
//
//     PrivateSessionBus bus;                               // fails the test if no daemon starts
//     RecordingNotificationService service(bus);           // owns the notification name
//     vantreel::DesktopNotifier notifier(bus.connection());
//     notifier.notify("USD: high impact in 15 min", "...");
//     ASSERT_TRUE(service.waitForCalls(1));
//     EXPECT_EQ(service.calls()[0].summary, "USD: high impact in 15 min");
//
// The daemon is `dbus-daemon` (Debian's dbus-daemon package, in scripts/setup.sh's
// test packages).
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Whether the daemon runs and printed its address.
    [[nodiscard]] bool isRunning() const { return !busAddress.isEmpty(); }
    // The bus's address, as DBUS_SESSION_BUS_ADDRESS would hold it.
    [[nodiscard]] const QString &address() const { return busAddress; }
    // A connection of the test process to this bus, under a name of its own for each call
    // (the code under test and each service get separate connections, as separate
    // programs would). Closed with the bus.
    [[nodiscard]] QDBusConnection connection();

private:
    QTemporaryDir folder;
    std::unique_ptr<QProcess> daemon;
    QString busAddress;
    QStringList connectionNames;
};

// One Notify call as the service received it.
struct RecordedNotification {
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout = 0;
};

// A notification service on a private bus that records every Notify call. It answers each
// with a fresh id, or, as told, never answers (a hung service) or answers with an error.
// It owns org.freedesktop.Notifications on the bus from construction to destruction.
class RecordingNotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    enum class Answer { Id, Never, Error };

    explicit RecordingNotificationService(PrivateSessionBus &bus);
    ~RecordingNotificationService() override;

    // Whether the service owns its name on the bus.
    [[nodiscard]] bool isRegistered() const { return registered; }
    void setAnswer(Answer answer) { mode = answer; }

    [[nodiscard]] const std::vector<RecordedNotification> &calls() const { return received; }
    // Runs the event loop until at least count calls arrived, or the timeout ran out.
    [[nodiscard]] bool waitForCalls(std::size_t count, int timeoutMs = 5000) const;

public slots:
    // The methods of org.freedesktop.Notifications, under the names the bus calls them by.
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout);
    QStringList GetCapabilities();

private:
    QDBusConnection connection;
    bool registered = false;
    Answer mode = Answer::Id;
    uint lastId = 0;
    std::vector<RecordedNotification> received;
};

} // namespace vantreel::test
