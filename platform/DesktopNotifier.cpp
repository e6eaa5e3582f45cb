/*
 * Sends notifications over D-Bus without blocking and reports each outcome by signal. notify()
 * builds the message, picks the bus, then either queues a failure or leaves a watcher waiting for
 * the answer. Both ways end in the event loop, where the pending count drops before any signal
 * goes out, so a slot reading pendingCalls() no longer counts that call.
 */
#include "platform/DesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>

namespace vantreel {

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

QString reasonOf(const QDBusError &error) {
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
        return QCoreApplication::translate("vantreel", "no notification service is running");
    case QDBusError::NoReply:
    case QDBusError::Timeout:
        return QCoreApplication::translate("vantreel", "the notification service did not answer");
    case QDBusError::Disconnected:
        return QCoreApplication::translate("vantreel", "the session bus is not reachable");
    default:
        return error.message().isEmpty() ? error.name() : error.message();
    }
}

} // namespace

DesktopNotifier::DesktopNotifier(QObject *parent) : QObject(parent) {}

DesktopNotifier::DesktopNotifier(const QDBusConnection &connection, QObject *parent)
    : QObject(parent), bus(connection) {}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::notify(const QString &summary, const QString &body) {
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName,
                                                       QStringLiteral("Notify"));
    QVariantMap hints;
    if (!QGuiApplication::desktopFileName().isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName());
    // Qt derives the D-Bus signature from these C++ types, here susssasa{sv}i, so order and types
    // must both stay.
    call << QCoreApplication::applicationName() << uint{0} << QString() << summary << body
         << QStringList() << hints << int{-1};
    // A bus given earlier is kept; the session bus is only the fallback.
    if (!bus)
        bus = QDBusConnection::sessionBus();
    if (!bus->isConnected()) {
        // Reported from the event loop like every other result, never inside notify().
        ++pending;
        // With this as context, the queued call is dropped if the notifier is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                --pending;
                callFailed(reasonOf(QDBusError(QDBusError::Disconnected, QString())));
            },
            Qt::QueuedConnection);
        return;
    }
    QDBusPendingCall reply = bus->asyncCall(call, static_cast<int>(callTimeout.count()));
    auto *watcher = new QDBusPendingCallWatcher(reply, this);
    ++pending;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *done) {
                // Deleted later because the watcher is still emitting finished here.
                done->deleteLater();
                --pending;
                QDBusPendingReply<uint> answer = *done;
                // Also true when the answer does not hold a single uint.
                if (answer.isError()) {
                    callFailed(reasonOf(answer.error()));
                    return;
                }
                reportedUnavailable = false;
                emit delivered(answer.value());
            });
}

// Failure, failure, delivery, failure emits failed() three times but unavailable() twice, as a
// delivery clears the flag.
void DesktopNotifier::callFailed(const QString &reason) {
    emit failed(reason);
    if (reportedUnavailable)
        return;
    reportedUnavailable = true;
    emit unavailable(reason);
}

} // namespace vantreel
