#pragma once

#include "calendar/EventSelection.h"

#include <QString>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class QComboBox;

namespace vantreel {

// Working files of the calendar commands, in the form's working folder.
inline const QString calendarPageFile = QStringLiteral("calendar.html");
inline const QString calendarTableFile = QStringLiteral("local2.html");
inline const QString selectedTextsFile = QStringLiteral("data.txt");
// The downloaded weekly export; deleted as soon as it is read.
inline const QString weeklyCalendarFile = QStringLiteral("weekly.xml");

// A path in the local 8-bit form that the Qt-free libraries take.
[[nodiscard]] std::string localPath(const QString &path);

// The whole file's bytes; throws "Cannot open file %s" or "Cannot read file %s".
[[nodiscard]] std::string readWholeFile(const QString &path);

// Deletes a working file when it goes out of scope; a missing file is no error.
class RemovedOnExit {
public:
    explicit RemovedOnExit(QString path) : filePath(std::move(path)) {}
    ~RemovedOnExit();
    RemovedOnExit(const RemovedOnExit &) = delete;
    RemovedOnExit &operator=(const RemovedOnExit &) = delete;

private:
    QString filePath;
};

// The country codes the pair box's text chooses (pairCodesOfText): an item's, a typed
// pair's, or none (all pairs).
[[nodiscard]] PairCodes chosenPairCodes(const QComboBox &pairBox);

// Deletes the page, the table and the selected texts of the working folder when it goes out
// of scope, so the panel and the script commands clear them away on every path.
class CalendarFilesCleanup {
public:
    explicit CalendarFilesCleanup(QString workingFolder) : folder(std::move(workingFolder)) {}
    ~CalendarFilesCleanup();
    CalendarFilesCleanup(const CalendarFilesCleanup &) = delete;
    CalendarFilesCleanup &operator=(const CalendarFilesCleanup &) = delete;

private:
    QString folder;
};

} // namespace vantreel
