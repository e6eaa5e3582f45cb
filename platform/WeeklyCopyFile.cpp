#include "platform/WeeklyCopyFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <unistd.h>

namespace vantreel {

WeeklyCopyFile::WeeklyCopyFile(const QString &folder)
    : filePath(QDir(folder.isEmpty()
                        ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                        : folder)
                   .filePath(QStringLiteral("weekly-calendar.copy"))) {}

QString WeeklyCopyFile::temporaryPath() const {
    // One name per process, so that two programs never write into the same file.
    return filePath + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
}

WeeklyCopy WeeklyCopyFile::read() const {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return parsedCopy(std::string_view(bytes.constData(), std::size_t(bytes.size())))
        .value_or(WeeklyCopy{});
}

QString WeeklyCopyFile::write(const WeeklyCopy &copy) const {
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return QCoreApplication::translate("vantreel", "Cannot create folder %1").arg(folder);
    const QString part = temporaryPath();
    const std::string bytes = serialisedCopy(copy);
    {
        QFile file(part);
        const bool written =
            file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) &&
            file.flush() && ::fsync(file.handle()) == 0;
        if (!written) {
            const QString reason = file.errorString();
            file.close();
            if (QFileInfo(part).isFile())
                QFile::remove(part);
            return QCoreApplication::translate("vantreel", "Cannot write file %1 (%2)")
                .arg(part, reason);
        }
    }
    // The rename replaces the old copy in one step; the sync before it makes sure that
    // what it puts in place is the whole new copy even after a crash.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(part).toStdString(),
                            QFile::encodeName(filePath).toStdString(), error);
    if (error) {
        QFile::remove(part);
        return QCoreApplication::translate("vantreel", "Cannot write file %1 (%2)")
            .arg(filePath, QString::fromStdString(error.message()));
    }
    return {};
}

} // namespace vantreel
