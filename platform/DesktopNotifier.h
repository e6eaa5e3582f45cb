#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

namespace vantreel {

// Desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications) on a D-Bus bus, the session bus unless told otherwise.
//
// Every call is asynchronous and gives up after a timeout (2 s unless changed), so a
// service that hangs never freezes the window; notify() returns at once. When a call
// cannot be delivered (no bus, no service, an error answer, no answer in time), failed()
// is emitted with the reason; unavailable() is emitted only for the first such failure
// since the notifier was made or last delivered a notification, so a status line shows
// "no notification service" once and not for every alert.
//
// Use:
//     DesktopNotifier notifier(parent);                  // the session bus
//     connect(&notifier, &DesktopNotifier::unavailable, window, showOnceInStatusBar);
//     notifier.notify(summary, body);
// Tests give it the connection of a private bus (tests/support/NotificationBus.h):
//     DesktopNotifier notifier(bus.connection());
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    // On the session bus, reached with the first notification, not before: a run that
    // never notifies never connects.
    explicit DesktopNotifier(QObject *parent = nullptr);
    explicit DesktopNotifier(const QDBusConnection &connection, QObject *parent = nullptr);
    ~DesktopNotifier() override;

    // Notifies on this bus from now on (a test's private one).
    void setBus(const QDBusConnection &connection) { bus = connection; }

    // How long a call may wait for the service's answer.
    void setTimeout(std::chrono::milliseconds timeout) { callTimeout = timeout; }
    [[nodiscard]] std::chrono::milliseconds timeout() const { return callTimeout; }

    // Shows a notification with the given summary (its title line) and body. The result
    // arrives later through delivered() or failed().
    void notify(const QString &summary, const QString &body);

    // Calls sent whose answer has not come yet.
    [[nodiscard]] int pendingCalls() const { return pending; }

signals:
    // The service showed the notification under this id.
    void delivered(uint id);
    // A notification could not be shown, and why.
    void failed(const QString &reason);
    // The first failure after a start or a delivered notification, and why.
    void unavailable(const QString &reason);

private:
    void callFailed(const QString &reason);

    std::optional<QDBusConnection> bus;
    std::chrono::milliseconds callTimeout{2000};
    bool reportedUnavailable = false;
    int pending = 0;
};

} // namespace vantreel
