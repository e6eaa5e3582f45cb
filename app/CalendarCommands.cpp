/*
 * Gives the calendar commands their file handling: it turns paths into local bytes, reads files
 * whole and deletes working files from destructors, so that an early return or an exception clears
 * them too.
 */
#include "app/CalendarCommands.h"

#include "calendar/EventList.h"
#include "common/Errors.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace vantreel {

std::string localPath(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

std::string readWholeFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(localPath(path));
    const QByteArray bytes = file.readAll();
    // readAll returns the bytes it got without reporting a failure, so a broken read shows only in
    // the file's error state.
    if (file.error() != QFileDevice::NoError)
        throw Error(
            QCoreApplication::translate("vantreel", "Cannot read file %1").arg(path).toStdString());
    return bytes.toStdString();
}

RemovedOnExit::~RemovedOnExit() {
    QFile::remove(filePath);
}

PairCodes chosenPairCodes(const QComboBox &pairBox) {
    // What the box shows counts, typed or picked: its current index only
    // follows typing once Return is pressed.
    return pairCodesOfText(pairBox.currentText().toStdString());
}

CalendarFilesCleanup::~CalendarFilesCleanup() {
    for (const QString &name : {calendarPageFile, calendarTableFile, selectedTextsFile})
        QFile::remove(QDir(folder).filePath(name));
}

} // namespace vantreel
