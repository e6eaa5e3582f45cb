/*
 * Runs a dbus-daemon for one test and puts a recording notification service on it.
 * PrivateSessionBus writes the configuration, starts the daemon and reads the address it prints;
 * connection() then opens links to that address. RecordingNotificationService takes one such link,
 * exports its slots there and stores each Notify call as the event loop delivers it. Setup
 * problems are reported as test failures without throwing, so a test can ask isRunning() or
 * isRegistered() before going on.
 */
#include "tests/support/NotificationBus.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

namespace vantreel::test {

namespace {

// A session bus that listens in its own folder, lets the test's connections own names and
// call each other, and has no service folders to start anything from.
QByteArray busConfiguration(const QString &folder) {
    // unix:dir names only a folder: the daemon picks the socket's name in it, so the address must
    // be read from its output.
    return QStringLiteral("<!DOCTYPE busconfig PUBLIC "
                          "\"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                          "<busconfig>\n"
                          "  <type>session</type>\n"
                          "  <listen>unix:dir=%1</listen>\n"
                          "  <auth>EXTERNAL</auth>\n"
                          "  <policy context=\"default\">\n"
                          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                          "    <allow eavesdrop=\"true\"/>\n"
                          "    <allow own=\"*\"/>\n"
                          "  </policy>\n"
                          "</busconfig>\n")
        .arg(folder)
        .toUtf8();
}

} // namespace

// Each early return leaves busAddress empty, which is what isRunning() looks at, and the
// destructor copes with a daemon that did not start.
PrivateSessionBus::PrivateSessionBus() : daemon(std::make_unique<QProcess>()) {
    const QString configPath = folder.filePath(QStringLiteral("session.conf"));
    QFile config(configPath);
    if (!folder.isValid() || !config.open(QIODevice::WriteOnly) ||
        config.write(busConfiguration(folder.path())) < 0) {
        ADD_FAILURE() << "cannot write the private bus's configuration";
        return;
    }
    // The daemon reads the file by itself, so the text must be flushed to disk first.
    config.close();
    // With --nofork the daemon stays the very process that QProcess can stop; --print-address=1
    // sends the address to standard output, which is read below.
    daemon->start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                   QStringLiteral("--print-address=1"),
                   QStringLiteral("--config-file=") + configPath});
    if (!daemon->waitForStarted(5000)) {
        ADD_FAILURE() << "dbus-daemon does not start: " << daemon->errorString().toStdString()
                      << " (install Debian's dbus-daemon)";
        return;
    }
    // Waits for a whole line, as the address may come in pieces. The wait fails when the daemon
    // exits or stays quiet for five seconds, and the loop ends then too.
    while (!daemon->canReadLine() && daemon->waitForReadyRead(5000)) {
    }
    busAddress = QString::fromUtf8(daemon->readLine()).trimmed();
    // Its warnings (it cannot raise its file limit as root in a container) are shown only
    // when it failed.
    if (busAddress.isEmpty())
        ADD_FAILURE() << "dbus-daemon printed no address: "
                      << daemon->readAllStandardError().toStdString();
}

// The connections are dropped before the daemon stops. QtDBus keeps a connection open while a
// QDBusConnection copy still refers to it, so services and code under test should be destroyed
// before the bus.
PrivateSessionBus::~PrivateSessionBus() {
    for (const QString &name : connectionNames)
        QDBusConnection::disconnectFromBus(name);
    if (daemon->state() != QProcess::NotRunning) {
        daemon->terminate();
        if (!daemon->waitForFinished(5000))
            daemon->kill();
        // Collects the process after a kill; if it has already finished, this returns at once. The
        // folder is declared before the daemon and so is removed after it.
        daemon->waitForFinished(5000);
    }
}

// connectToBus hands back the existing connection when a name is already known, so a fresh UUID is
// what makes each call a separate client. The name is kept for the destructor to disconnect.
QDBusConnection PrivateSessionBus::connection() {
    const QString name =
        QStringLiteral("vantreel-test-") + QUuid::createUuid().toString(QUuid::Id128);
    connectionNames << name;
    return QDBusConnection::connectToBus(busAddress, name);
}

RecordingNotificationService::RecordingNotificationService(PrivateSessionBus &bus)
    : connection(bus.connection()) {
    if (!connection.isConnected()) {
        ADD_FAILURE() << "cannot connect to the private bus: "
                      << connection.lastError().message().toStdString();
        return;
    }
    // The object is exported before the name is claimed, so whoever sees the name can already call
    // it; if the export fails, the name is not requested.
    registered = connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                           QDBusConnection::ExportAllSlots) &&
                 connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
    if (!registered)
        ADD_FAILURE() << "cannot own the notification service's name";
}

RecordingNotificationService::~RecordingNotificationService() {
    // Undone in reverse: the name goes first, while the object can still answer.
    if (registered) {
        connection.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        connection.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
}

bool RecordingNotificationService::waitForCalls(std::size_t count, int timeoutMs) const {
    // Notify runs from this thread's event loop, which qWaitFor keeps turning between checks; a
    // plain sleep would let no call in.
    return QTest::qWaitFor([&] { return received.size() >= count; }, timeoutMs);
}

// QtDBus derives the D-Bus signature from these parameter types, here susssasa{sv}i with a reply
// of u; with a changed type, standard Notify calls would no longer match.
uint RecordingNotificationService::Notify(const QString &appName, uint replacesId,
                                          const QString &appIcon, const QString &summary,
                                          const QString &body, const QStringList &actions,
                                          const QVariantMap &hints, int expireTimeout) {
    // Stored before the answer is chosen, so calls left unanswered or refused count in
    // waitForCalls as well.
    received.push_back(
        {appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
    switch (mode) {
    case Answer::Id:
        // Ids run 1, 2, 3 and so on, whatever replacesId says; calls answered in the other modes
        // use up no id.
        return ++lastId;
    case Answer::Never:
        // The call stays unanswered; the caller's timeout is what ends it.
        setDelayedReply(true);
        return 0;
    case Answer::Error:
        // Sending the error also marks the reply as handled, so the 0 returned next does not reach
        // the caller.
        sendErrorReply(QDBusError::Failed, QStringLiteral("the notification could not be shown"));
        return 0;
    }
    return 0;
}

// Names only body text, so a client that asks first finds no support for actions or markup.
QStringList RecordingNotificationService::GetCapabilities() {
    return {QStringLiteral("body")};
}

} // namespace vantreel::test
