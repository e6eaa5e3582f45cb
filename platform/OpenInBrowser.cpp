/*
 * Tests a link's scheme and content, then starts the desktop's launcher as a detached process,
 * which outlives the program. The test runs first, so a refused link starts nothing.
 */
#include "platform/OpenInBrowser.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vantreel {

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

bool OpenInBrowser(const QString &url) {
    if (!isWebLink(url))
        return false;
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty())
        return false;
    return QProcess::startDetached(launcher, {url});
}

} // namespace vantreel
