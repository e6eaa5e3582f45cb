#include "platform/DownloadToFile.h"

#include "common/Errors.h"
#include "platform/DownloadIndicator.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryFile>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>

namespace vantreel {

namespace {

constexpr qint64 readBufferSize = 64 * 1024;

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Close:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Keeps the user's hands off the program while a download runs, without making any window
// modal: input for widgets is swallowed unless it is meant for the Cancel button, and Esc
// anywhere cancels. Events reaching a window object pass, as the window hands them on to
// its widgets, where they are judged; shortcut events go to actions, so they never pass.
class InputBlocker : public QObject {
public:
    InputBlocker(QPushButton *button, std::function<void()> onCancel)
        : cancelButton(button), cancel(std::move(onCancel)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputBlocker(const InputBlocker &) = delete;
    InputBlocker &operator=(const InputBlocker &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Shortcut)
            return true;
        if (!watched->isWidgetType() || !isUserInput(event->type()))
            return false;
        if (cancelButton && watched == cancelButton)
            return false;
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            cancel();
        switch (event->type()) {
        case QEvent::Close: // an ignored close request leaves the window open
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            break;
        default:
            // Accepted so that it goes to no parent widget, and an accepted shortcut
            // override keeps the key from triggering a shortcut.
            event->accept();
            break;
        }
        return true;
    }

private:
    QPointer<QPushButton> cancelButton;
    std::function<void()> cancel;
};

// Shows the installed indicator, if any, for the time of one download.
class ShownIndicator {
public:
    explicit ShownIndicator(DownloadIndicator *installed) : indicator(installed) {
        if (indicator) {
            indicator->setProgress(0, 0);
            indicator->show();
        }
    }
    ~ShownIndicator() {
        if (indicator)
            indicator->hide();
    }
    ShownIndicator(const ShownIndicator &) = delete;
    ShownIndicator &operator=(const ShownIndicator &) = delete;

    void setProgress(qint64 received, qint64 total) {
        if (indicator)
            indicator->setProgress(received, total);
    }

private:
    QPointer<DownloadIndicator> indicator;
};

// The size of the body as it will be stored, 0 when not known: a compressed body's length
// says nothing about the size it unpacks to.
qint64 expectedSize(const QNetworkReply &reply) {
    if (reply.hasRawHeader("Content-Encoding"))
        return 0;
    return reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
}

bool isSupported(const QUrl &url) {
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("file") || scheme == QLatin1String("qrc"));
}

// The body goes to a temporary file beside the target, which takes the target's
// place only once the whole body is there. The working files are read once and
// deleted, so the rename is not made durable with a sync; it stays atomic.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString &fileName)
        : targetName(fileName),
          part(QFileInfo(fileName).absoluteFilePath() + QStringLiteral(".XXXXXX.part")) {}

    // Each gives the reason it failed, naming the target and the system's reason ("No space
    // left on device"); empty when it did not.
    [[nodiscard]] QString open() {
        return part.open() ? QString() : failure(cannotCreateFileBecauseText, part.errorString());
    }
    [[nodiscard]] QString write(const QByteArray &data) {
        return part.write(data) == data.size() ? QString()
                                               : failure(cannotWriteFileText, part.errorString());
    }
    [[nodiscard]] QString commit() {
        if (!part.flush())
            return failure(cannotWriteFileText, part.errorString());
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(part.fileName()).toStdString(),
                                QFile::encodeName(targetName).toStdString(), error);
        if (error)
            return failure(cannotWriteFileText, QString::fromLocal8Bit(error.message()));
        part.setAutoRemove(false);
        return {};
    }

private:
    [[nodiscard]] QString failure(const char *text, const QString &reason) const {
        return QCoreApplication::translate("vantreel", text).arg(targetName, reason);
    }

    QString targetName;
    QTemporaryFile part;
};

// The limit as the user would write it: "256 MB", "64 KB", "1000 bytes".
QString sizeText(qint64 bytes) {
    constexpr qint64 kilobyte = 1024;
    constexpr qint64 megabyte = 1024 * kilobyte;
    if (bytes >= megabyte && bytes % megabyte == 0)
        return QCoreApplication::translate("vantreel", "%1 MB").arg(bytes / megabyte);
    if (bytes >= kilobyte && bytes % kilobyte == 0)
        return QCoreApplication::translate("vantreel", "%1 KB").arg(bytes / kilobyte);
    return QCoreApplication::translate("vantreel", "%1 bytes").arg(bytes);
}

QString httpStatusText(const QNetworkReply &reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString phrase =
        reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
    return phrase.isEmpty() ? QStringLiteral("HTTP %1").arg(status)
                            : QStringLiteral("HTTP %1 %2").arg(status).arg(phrase);
}

// Qt stops a compressed answer that unpacks to far more than it is (an archive bomb) as it
// stops a corrupt one, with a text of its own that it never translates; only the corrupt one
// gets a reason after it.
bool isStoppedByDecompressionGuard(const QNetworkReply &reply) {
    const QString prefix = QStringLiteral("Decompression failed:");
    const QString text = reply.errorString();
    return reply.error() == QNetworkReply::UnknownContentError && text.startsWith(prefix) &&
           text.sliced(prefix.size()).trimmed().isEmpty();
}

// What a file: address names when that is no regular file, which could block a read (a named
// pipe) or never end (a device); empty for a regular file or none at all.
QString notARegularFile(const QString &localFile) {
    namespace fs = std::filesystem;
    std::error_code error;
    switch (fs::status(QFile::encodeName(localFile).toStdString(), error).type()) {
    case fs::file_type::fifo:
        return QCoreApplication::translate("vantreel", "Not a regular file but a named pipe");
    case fs::file_type::block:
    case fs::file_type::character:
        return QCoreApplication::translate("vantreel", "Not a regular file but a device");
    case fs::file_type::directory:
        return QCoreApplication::translate("vantreel", "Not a regular file but a folder");
    case fs::file_type::socket:
        return QCoreApplication::translate("vantreel", "Not a regular file but a socket");
    default:
        return {};
    }
}

// Why an ended reply brought no usable body; empty when it did. An abort that the transfer
// did not ask for is the stall timeout's.
QString failureOf(const QNetworkReply &reply, qint64 received,
                  std::chrono::milliseconds stallTimeout) {
    switch (reply.error()) {
    case QNetworkReply::HostNotFoundError:
        return QCoreApplication::translate("vantreel", "Host not found");
    case QNetworkReply::ConnectionRefusedError:
        return QCoreApplication::translate("vantreel", "Connection refused");
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QCoreApplication::translate("vantreel", "No data for %1 s")
            .arg(double(stallTimeout.count()) / 1000.0);
    case QNetworkReply::InsecureRedirectError:
        return QCoreApplication::translate("vantreel", "Redirect from https to http refused");
    case QNetworkReply::TooManyRedirectsError:
        return QCoreApplication::translate("vantreel", "Too many redirects");
    default:
        break;
    }
    // file: answers carry no status. An HTTP answer that is not 2xx is an error or a redirect
    // that led nowhere, and its status says best what went wrong.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() >= 300))
        return httpStatusText(reply);
    if (isStoppedByDecompressionGuard(reply))
        return QCoreApplication::translate("vantreel", "Compressed answer too large");
    if (reply.error() != QNetworkReply::NoError)
        return reply.errorString();
    if (status.isValid() && received == 0)
        return QCoreApplication::translate("vantreel", "Empty answer (%1)")
            .arg(httpStatusText(reply));
    return {};
}

DownloadResult endedAs(DownloadOutcome outcome, const QString &reason) {
    DownloadResult result;
    result.outcome = outcome;
    result.reason = reason;
    return result;
}

// Errors that mean no server answered at all.
bool isOffline(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the stall timeout's abort
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return true;
    default:
        return false;
    }
}

// One download under way: stores what arrives, and ends early when the user cancels, the
// body outgrows the limit or the file cannot be written.
class Transfer {
public:
    Transfer(QNetworkReply &answer, ReplacingFile &file, qint64 limit,
             std::chrono::milliseconds timeout, ShownIndicator &progress)
        : reply(answer), target(file), sizeLimit(limit), stallTimeout(timeout), shown(progress) {}

    void cancel() {
        cancelled = true;
        reply.abort();
    }

    // Refuses a body announced as too large before any of it is read.
    void checkAnnouncedSize() {
        if (ownFailure.isEmpty() && expectedSize(reply) > sizeLimit)
            fail(tooLarge());
    }

    // Writes what has arrived, a buffer at a time, so that even a local file that is all
    // there at once passes through memory in small pieces.
    void store() {
        checkAnnouncedSize();
        while (ownFailure.isEmpty() && !cancelled && reply.isOpen()) {
            const QByteArray data = reply.read(readBufferSize);
            if (data.isEmpty())
                return;
            received += data.size();
            shown.setProgress(received, expectedSize(reply));
            if (received > sizeLimit)
                fail(tooLarge());
            else if (const QString failure = target.write(data); !failure.isEmpty())
                fail(failure, DownloadOutcome::FileFailed);
        }
    }

    [[nodiscard]] DownloadResult result() {
        DownloadResult answer = ended();
        answer.httpStatus = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.headers = reply.rawHeaderPairs();
        answer.offline = answer.outcome == DownloadOutcome::Failed && ownFailure.isEmpty() &&
                         isOffline(reply.error());
        return answer;
    }

private:
    [[nodiscard]] DownloadResult ended() {
        if (cancelled)
            return endedAs(DownloadOutcome::Cancelled, {});
        if (!ownFailure.isEmpty())
            return endedAs(ownOutcome, ownFailure);
        if (const QString failure = failureOf(reply, received, stallTimeout); !failure.isEmpty())
            return endedAs(DownloadOutcome::Failed, failure);
        if (const QString failure = target.commit(); !failure.isEmpty())
            return endedAs(DownloadOutcome::FileFailed, failure);
        return endedAs(DownloadOutcome::Succeeded, {});
    }

    [[nodiscard]] QString tooLarge() const {
        return QCoreApplication::translate("vantreel", "Too large (over %1)")
            .arg(sizeText(sizeLimit));
    }

    void fail(const QString &reason, DownloadOutcome outcome = DownloadOutcome::Failed) {
        ownFailure = reason;
        ownOutcome = outcome;
        reply.abort();
    }

    QNetworkReply &reply;
    ReplacingFile &target;
    qint64 sizeLimit;
    std::chrono::milliseconds stallTimeout;
    ShownIndicator &shown;
    qint64 received = 0;
    bool cancelled = false;
    QString ownFailure;
    DownloadOutcome ownOutcome = DownloadOutcome::Failed;
};

} // namespace

QByteArray DownloadResult::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

DownloadResult DownloadToFile(Services &services, const QString &url, const QString &fileName,
                              qint64 sizeLimit, const RequestHeaders &headers) {
    const QUrl source(url);
    if (!isSupported(source))
        return endedAs(DownloadOutcome::Failed,
                       QCoreApplication::translate("vantreel", "Not a supported address"));

    if (source.isLocalFile())
        if (const QString reason = notARegularFile(source.toLocalFile()); !reason.isEmpty())
            return endedAs(DownloadOutcome::Failed, reason);

    ReplacingFile target(fileName);
    if (const QString failure = target.open(); !failure.isEmpty())
        return endedAs(DownloadOutcome::FileFailed, failure);

    QNetworkRequest request(source);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    const std::chrono::milliseconds stallTimeout = services.downloadStallTimeout();
    request.setTransferTimeout(static_cast<int>(stallTimeout.count()));
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    const std::unique_ptr<QNetworkReply> reply(services.networkManager().get(request));
    // The network stops reading while this much waits unread, so a body faster than the
    // event loop is never held in memory whole.
    reply->setReadBufferSize(readBufferSize);

    DownloadIndicator *indicator = services.downloadIndicator();
    ShownIndicator shown(indicator);
    // Progress is counted by the transfer rather than taken from downloadProgress, which Qt
    // thins out and so can miss the last data before a stall.
    Transfer transfer(*reply, target, sizeLimit, stallTimeout, shown);
    const InputBlocker blocker(indicator ? indicator->cancelButton() : nullptr,
                               [&transfer] { transfer.cancel(); });

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop,
                     [&transfer] { transfer.checkAnnouncedSize(); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop,
                     [&transfer] { transfer.store(); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (indicator)
        QObject::connect(indicator->cancelButton(), &QPushButton::clicked, &loop,
                         [&transfer] { transfer.cancel(); });
    if (!reply->isFinished())
        loop.exec();
    transfer.store();
    // The manager's network thread ends here, once it has handled what this download asked of
    // it (an abort among others). Left running, it would be stopped at the program's end with
    // that work still queued, and the request's objects in that thread would never be freed.
    services.networkManager().clearConnectionCache();
    return transfer.result();
}

bool DownloadToFile(Services &services, const QString &url, const QString &fileName) {
    return DownloadToFile(services, url, fileName, noDownloadSizeLimit).succeeded();
}

} // namespace vantreel
