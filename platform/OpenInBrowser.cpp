#include "platform/OpenInBrowser.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace vantreel {

namespace {

// What feed readers trim from a link: the program's blanks (code 32 or less) and the
// no-break spaces that a page's &nbsp; leaves.
bool isLinkPadding(QChar c) {
    return c.unicode() <= 32 || c == QChar(0x00A0) || c == QChar(0x2007) || c == QChar(0x202F);
}

QString trimmedLink(const QString &text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isLinkPadding(text[begin]))
        ++begin;
    while (end > begin && isLinkPadding(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// A mail link hands its query to the mail program as the message's fields; all but the
// subject could add recipients, a text the user did not write or a file of theirs.
QStringList keepOnlySubject(QUrl &mail) {
    QStringList kept;
    QStringList dropped;
    bool subjectKept = false;
    for (const QString &field : mail.query(QUrl::FullyEncoded).split(u'&', Qt::SkipEmptyParts)) {
        const QString name =
            QUrl::fromPercentEncoding(field.section(u'=', 0, 0).toUtf8()).toLower();
        if (name == QLatin1String("subject") && !subjectKept) {
            kept << field;
            subjectKept = true;
        } else if (!dropped.contains(name)) {
            dropped << name;
        }
    }
    mail.setQuery(kept.isEmpty() ? QString() : kept.join(u'&'), QUrl::StrictMode);
    return dropped;
}

// Waits for one launcher without blocking, and reaps it once it has ended: its pidfd becomes
// readable then; where the system has no pidfds, a look now and then does. It belongs to the
// application, so the launcher is reaped even when the one who asked is gone.
class LauncherWatch : public QObject {
public:
    LauncherWatch(pid_t launcher, QObject *context, std::function<void()> failed)
        : QObject(QCoreApplication::instance()), pid(launcher),
          fd(int(::syscall(SYS_pidfd_open, launcher, 0))), receiver(context),
          onFailure(std::move(failed)) {
        if (fd >= 0) {
            notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, this, &LauncherWatch::look);
        } else {
            auto *timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, &LauncherWatch::look);
            timer->start(250);
        }
    }
    ~LauncherWatch() override {
        if (fd >= 0)
            ::close(fd);
    }
    LauncherWatch(const LauncherWatch &) = delete;
    LauncherWatch &operator=(const LauncherWatch &) = delete;

private:
    void look() {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != pid)
            return;
        if (notifier != nullptr)
            notifier->setEnabled(false);
        const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!succeeded && receiver && onFailure)
            onFailure();
        deleteLater();
    }

    pid_t pid;
    int fd;
    QSocketNotifier *notifier = nullptr;
    QPointer<QObject> receiver;
    std::function<void()> onFailure;
};

// Starts the launcher with the address as its one argument, in a session of its own as a
// detached program would be, so that it outlives this one. -1 when it cannot be started.
pid_t startLauncher(const QString &launcher, const QString &address) {
    const QByteArray program = QFile::encodeName(launcher);
    const QByteArray argument = address.toUtf8();
    char *const argv[] = {const_cast<char *>(program.constData()),
                          const_cast<char *>(argument.constData()), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.constData(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? pid : -1;
}

} // namespace

bool isWebLink(const QString &url) {
    const QUrl link(url, QUrl::TolerantMode);
    if (!link.isValid())
        return false;
    const QString scheme = link.scheme(); // QUrl gives it in lower case
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !link.host().isEmpty();
    // A mailto link has no host; what follows the colon is its path.
    return scheme == QLatin1String("mailto") && !link.path().isEmpty();
}

BrowserLink browserLinkOf(const QString &text) {
    const QString trimmed = trimmedLink(text);
    if (!isWebLink(trimmed))
        return {};
    QUrl link(trimmed, QUrl::TolerantMode);
    BrowserLink result;
    if (link.scheme() == QLatin1String("mailto"))
        result.droppedFields = keepOnlySubject(link);
    result.address = link.toString(QUrl::FullyEncoded);
    return result;
}

bool OpenInBrowser(const QString &url, QObject *context, std::function<void()> failed) {
    const QString address = browserLinkOf(url).address;
    if (address.isEmpty())
        return false;
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty())
        return false;
    const pid_t pid = startLauncher(launcher, address);
    if (pid < 0)
        return false;
    // Owned by the application; it goes once the launcher has ended.
    new LauncherWatch(pid, context, std::move(failed));
    return true;
}

} // namespace vantreel
