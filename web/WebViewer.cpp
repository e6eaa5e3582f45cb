/*
 * Runs a helper process on demand and trades one-line messages with it, driven by the event loop.
 * show() starts the process if need be and sends or queues a request, acceptConnection() sends the
 * queue once the process connects back, and readReplies() matches replies to requests by count
 * alone. One timer watches both the start and the replies. Failures of the process or its
 * connection end in fail(), which clears everything through stop(), so the next request begins
 * afresh. close() and stop() can block for a while, as they wait for the process to end.
 */
#include "web/WebViewer.h"

#include "common/Errors.h"
#include "platform/Services.h"
#include "web/ViewerProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace vantreel {

namespace {

// How long a closed vantreel-web may take to end before it is killed.
constexpr int closingMs = 2000;

// The exit code means nothing after a crash, so it is given only for a normal exit.
QString exitReason(QProcess::ExitStatus status, int code) {
    return status == QProcess::CrashExit ? WebViewer::tr("it stopped unexpectedly")
                                         : WebViewer::tr("it ended with exit code %1").arg(code);
}

} // namespace

WebViewer::WebViewer(const Services &shared, QString viewerProgram, QObject *parent)
    : QObject(parent), services(shared), program(std::move(viewerProgram)) {
    deadline.setSingleShot(true);
    deadline.setInterval(answerTimeout);
    connect(&deadline, &QTimer::timeout, this, [this] {
        fail(tr("it did not answer within %1 seconds")
                 .arg(std::chrono::duration_cast<std::chrono::seconds>(answerTimeout).count()));
    });
    // Has to be set before listen(), which creates the socket with these access rights.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &WebViewer::acceptConnection);
}

// The windows' places are dropped here, so a caller that wants them has to call close() first.
WebViewer::~WebViewer() {
    (void)close();
}

QMap<QString, QRect> WebViewer::close() {
    QMap<QString, QRect> places;
    if (connection != nullptr) {
        // Cut off first, so that the connection's expected end does not reach fail() and
        // readReplies() does not take the lines read below.
        connection->disconnect(this);
        connection->write(encodeMessage(ViewerMessage(ViewerMessage::Kind::Close)));
        // One deadline covers both waits: if the reply takes 500 ms, the process has 1500 ms left
        // to end before stop() kills it.
        const QDeadlineTimer ending(closingMs);
        // Buffered lines are looked for before waiting, because waitForReadyRead() reports only
        // newly arrived data. Other replies still under way, such as a late "shown", are read and
        // skipped.
        while (places.isEmpty() && !ending.hasExpired() &&
               (connection->canReadLine() ||
                connection->waitForReadyRead(static_cast<int>(ending.remainingTime())))) {
            while (connection->canReadLine())
                if (const std::optional<ViewerMessage> reply =
                        decodeMessage(connection->readLine());
                    reply && reply->kind == ViewerMessage::Kind::Closed)
                    places = reply->places;
        }
        if (process != nullptr) {
            process->disconnect(this);
            process->waitForFinished(static_cast<int>(ending.remainingTime()));
        }
    }
    stop();
    return places;
}

QString WebViewer::defaultProgram() {
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral(VANTREEL_WEB_VIEWER_INSTALLED));
    if (QFileInfo(installed).isExecutable())
        return QDir::cleanPath(installed);
    return QStringLiteral(VANTREEL_WEB_VIEWER_BUILT);
}

void WebViewer::show(const QString &window, const QString &address) {
    // Counted before the start, because fail() reports a reason only when a request is waiting.
    ++awaitedReplies;
    // Each command waits its own full time, however long a start before it took.
    deadline.start();
    if (process == nullptr) {
        const QString reason = start(false);
        if (!reason.isEmpty()) {
            fail(reason);
            return;
        }
        // start() can return no reason and still leave no process, when the failure was signalled
        // from within it. fail() has then reported it, and a message queued now would go to the
        // next process unasked.
        if (process == nullptr)
            return;
    }
    send(encodeMessage(ViewerMessage(ViewerMessage::Kind::Show, window, QUrl(address))));
}

void WebViewer::warm() {
    // A start that fails here is tried again, and reported, by the first page.
    if (process == nullptr && !start(true).isEmpty())
        fail({});
}

qint64 WebViewer::processId() const {
    return process == nullptr ? 0 : process->processId();
}

QString WebViewer::start(bool ahead) {
    QString socketPath;
    try {
        socketPath = viewerSocketPath(QCoreApplication::applicationPid());
    } catch (const Error &error) {
        return QString::fromUtf8(error.what());
    }
    // A socket left by an earlier process of the same id that could not remove it.
    QLocalServer::removeServer(socketPath);
    // Listens before the process is started, so that it finds the socket when it connects.
    if (!server.listen(socketPath))
        return server.errorString();
    process = new QProcess(this);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Only a failed start is handled here, since finished() is not emitted for it; a crash
        // arrives through finished() below.
        if (error == QProcess::FailedToStart)
            fail(process->errorString());
    });
    connect(process, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { fail(exitReason(status, code)); });
    QStringList arguments{QStringLiteral("--socket"), socketPath};
    if (ahead)
        arguments << QStringLiteral("--prepare");
    process->start(program, arguments);
    // A program that cannot be run may be reported from within start(), which then
    // leaves no process.
    if (process != nullptr && !deadline.isActive())
        deadline.start();
    return {};
}

void WebViewer::acceptConnection() {
    while (QLocalSocket *peer = server.nextPendingConnection()) {
        // The first peer of the same user becomes the connection, and any other is turned away.
        if (connection != nullptr || !peerIsSameUser(peer->socketDescriptor())) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
        connection = peer;
        connect(peer, &QLocalSocket::readyRead, this, &WebViewer::readReplies);
        connect(peer, &QLocalSocket::disconnected, this,
                [this] { fail(tr("it closed its connection")); });
    }
    // Only refused peers came, so the server goes on listening for the right one.
    if (connection == nullptr)
        return;
    // Once connected, nobody else needs the socket's name.
    server.close();
    // Sent in the order queued, which keeps the last page asked for on top.
    for (const QByteArray &message : std::as_const(unsent))
        connection->write(message);
    unsent.clear();
    // With no show waiting, the timer was watching only a start made by warm(), which has now
    // succeeded. Otherwise it runs on until the reply.
    if (awaitedReplies == 0)
        deadline.stop();
}

void WebViewer::readReplies() {
    // The connection is tested again each round, because a slot or the error report below may lead
    // to stop(), which clears it.
    while (connection != nullptr && connection->canReadLine()) {
        const std::optional<ViewerMessage> reply = decodeMessage(connection->readLine());
        if (!reply)
            continue;
        switch (reply->kind) {
        case ViewerMessage::Kind::Shown:
            // With two shows waiting, the first "shown" leaves one and gives it a fresh
            // answerTimeout; the second leaves none and stops the timer.
            if (awaitedReplies > 0 && --awaitedReplies == 0)
                deadline.stop();
            else if (awaitedReplies > 0)
                deadline.start();
            emit answered();
            break;
        case ViewerMessage::Kind::Failed: {
            if (awaitedReplies > 0 && --awaitedReplies == 0)
                deadline.stop();
            const QString message = reply->text;
            services.reportError({message, {}, reportWindow});
            emit failed(message);
            break;
        }
        case ViewerMessage::Kind::Quit:
            emit quitRequested();
            break;
        default:
            break;
        }
    }
}

void WebViewer::send(const QByteArray &message) {
    if (connection != nullptr)
        connection->write(message);
    else
        unsent.append(message);
}

void WebViewer::stop() {
    deadline.stop();
    awaitedReplies = 0;
    unsent.clear();
    server.close();
    if (connection != nullptr) {
        // Without this, abort() would signal the disconnection and call fail() from inside stop().
        connection->disconnect(this);
        connection->abort();
        // Deleted later, because stop() may be running inside a signal of this very socket; the
        // same goes for the process below.
        connection->deleteLater();
        connection = nullptr;
    }
    if (process != nullptr) {
        process->disconnect(this);
        // Killed, not asked: it may be the one that stopped answering.
        process->kill();
        process->waitForFinished(closingMs);
        process->deleteLater();
        process = nullptr;
    }
}

void WebViewer::fail(const QString &reason) {
    // Read before stop(), which sets the count to 0.
    const bool requestWaited = awaitedReplies > 0;
    // Everything is cleared before the failure is reported, so a show() made in response to it
    // starts a new process.
    stop();
    if (!requestWaited)
        return;
    const QString message = tr("The web page viewer cannot be started: %1.").arg(reason);
    services.reportError({message, QDir::toNativeSeparators(program), reportWindow});
    emit failed(message);
}

} // namespace vantreel
