/*
 * Finds the iCalendar module and fetches its writer function at run time; the path from the first
 * function goes to the second, whose result must be checked for null.
 */
#include "app/CalendarExportModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace vantreel {

QString calendarExportModule() {
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral(VANTREEL_ICS_MODULE_INSTALLED));
    if (QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return QStringLiteral(VANTREEL_ICS_MODULE_BUILT);
}

ICalendarWriter iCalendarWriterOf(const QString &path, QString &reason) {
    // Never unloaded: the library stays for the rest of the run once loaded.
    QLibrary module(path);
    // resolve loads the library if need be, so null covers both a failed load and a missing
    // symbol.
    const auto writer = reinterpret_cast<ICalendarWriter>(module.resolve(writeICalendarSymbol));
    if (writer == nullptr)
        reason = module.errorString();
    return writer;
}

} // namespace vantreel
