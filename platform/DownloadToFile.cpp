#include "platform/DownloadToFile.h"

#include "platform/DownloadIndicator.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <filesystem>
#include <memory>

namespace vantreel {

namespace {

std::chrono::milliseconds stallTimeout{30'000};

// One manager for the whole process, owned by the application object.
QNetworkAccessManager &networkManager() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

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
    InputBlocker(QPushButton *cancelButton, QNetworkReply &reply)
        : cancelButton_(cancelButton), reply_(reply) {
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
        if (cancelButton_ && watched == cancelButton_)
            return false;
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            reply_.abort();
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
    QPointer<QPushButton> cancelButton_;
    QNetworkReply &reply_;
};

// Shows the installed indicator, if any, for the time of one download.
class ShownIndicator {
public:
    explicit ShownIndicator(DownloadIndicator *indicator) : indicator_(indicator) {
        if (indicator_) {
            indicator_->setProgress(0, 0);
            indicator_->show();
        }
    }
    ~ShownIndicator() {
        if (indicator_)
            indicator_->hide();
    }
    ShownIndicator(const ShownIndicator &) = delete;
    ShownIndicator &operator=(const ShownIndicator &) = delete;

    void setProgress(qint64 received, qint64 total) {
        if (indicator_)
            indicator_->setProgress(received, total);
    }

private:
    QPointer<DownloadIndicator> indicator_;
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

    [[nodiscard]] bool open() { return part.open(); }
    [[nodiscard]] qint64 write(const QByteArray &data) { return part.write(data); }

    [[nodiscard]] bool commit() {
        if (!part.flush())
            return false;
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(part.fileName()).toStdString(),
                                QFile::encodeName(targetName).toStdString(), error);
        if (error)
            return false;
        part.setAutoRemove(false);
        return true;
    }

private:
    QString targetName;
    QTemporaryFile part;
};

bool succeeded(const QNetworkReply &reply) {
    if (reply.error() != QNetworkReply::NoError)
        return false;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // file: answers carry no status; an HTTP answer that is not 2xx is a redirect that led
    // nowhere or an error.
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
}

} // namespace

void setDownloadStallTimeout(std::chrono::milliseconds timeout) {
    stallTimeout = timeout;
}

bool DownloadToFile(const QString &url, const QString &fileName) {
    const QUrl source(url);
    if (!isSupported(source))
        return false;

    ReplacingFile target(fileName);
    if (!target.open())
        return false;

    QNetworkRequest request(source);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(stallTimeout.count()));
    const std::unique_ptr<QNetworkReply> reply(networkManager().get(request));

    DownloadIndicator *indicator = installedDownloadIndicator();
    ShownIndicator shown(indicator);
    const InputBlocker blocker(indicator ? indicator->cancelButton() : nullptr, *reply);

    // Progress is counted here rather than taken from downloadProgress, which Qt thins out
    // and so can miss the last data before a stall.
    qint64 received = 0;
    bool writeFailed = false;
    const auto store = [&] {
        if (!reply->isOpen())
            return;
        const QByteArray data = reply->readAll();
        received += data.size();
        shown.setProgress(received, expectedSize(*reply));
        if (!writeFailed && target.write(data) != data.size()) {
            writeFailed = true;
            reply->abort();
        }
    };

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, store);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (indicator)
        QObject::connect(indicator->cancelButton(), &QPushButton::clicked, &loop,
                         [&reply] { reply->abort(); });
    if (!reply->isFinished())
        loop.exec();
    store();

    if (writeFailed || !succeeded(*reply))
        return false;
    return target.commit();
}

} // namespace vantreel
