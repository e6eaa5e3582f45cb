#include "platform/OpenInBrowser.h"

#include <QProcess>
#include <QStandardPaths>

namespace vantreel {

bool OpenInBrowser(const QString &url) {
    if (url.startsWith(QLatin1Char('-')))
        return false;
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty())
        return false;
    return QProcess::startDetached(launcher, {url});
}

} // namespace vantreel
