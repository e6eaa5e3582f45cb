/*
 * Picks where working files go by asking whether the executable's folder is writable, and touches
 * the cache only when it is not.
 */
#include "platform/WorkingFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantreel {

namespace {

QString privateCacheFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    // mkpath takes no access rights from here, so they are narrowed to the owner afterwards, on
    // each call and for a folder that already existed too.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

} // namespace

QString defaultWorkingFolder() {
    const QString executableFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(executableFolder).isWritable())
        return executableFolder;
    return privateCacheFolder();
}

} // namespace vantreel
