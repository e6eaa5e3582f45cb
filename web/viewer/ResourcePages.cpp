#include "web/viewer/ResourcePages.h"

#include <QFileInfo>
#include <QUrl>

namespace vantreel {

namespace {

// The resource path that a qrc: URL's path shows: the path itself, or the
// page stored for a folder or for a missing file.
QString resourcePageFor(const QString &path) {
    const QFileInfo resource(QLatin1Char(':') + path);
    if (resource.isDir()) {
        const QString index = path +
                              (path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) +
                              QStringLiteral("index.html");
        return QFileInfo::exists(QLatin1Char(':') + index) ? index : path;
    }
    if (!resource.exists() && QFileInfo::exists(QLatin1Char(':') + path + QStringLiteral(".html")))
        return path + QStringLiteral(".html");
    return path;
}

} // namespace

void ResourcePages::interceptRequest(QWebEngineUrlRequestInfo &info) {
    const QUrl requested = info.requestUrl();
    if (requested.scheme() != QLatin1String("qrc"))
        return;
    const QString page = resourcePageFor(requested.path());
    if (page == requested.path())
        return;
    QUrl target = requested;
    target.setPath(page);
    info.redirect(target);
}

} // namespace vantreel
