#pragma once

#include "calendar/WeeklyFetch.h"

#include <QString>

namespace vantreel {

// The weekly export's last good copy and its record (WeeklyCopy) as one file,
// "weekly-calendar.copy" in the cache folder (~/.cache/Vantreel unless a test names
// another). Programs running at once share it: it is only ever replaced whole, by
// renaming a finished temporary file of this process over it, so a reader never sees
// half a file and a crash or a full disk leaves the previous copy.
class WeeklyCopyFile {
public:
    // folder empty: the user's cache folder (QStandardPaths::CacheLocation).
    explicit WeeklyCopyFile(const QString &folder = {});

    [[nodiscard]] const QString &path() const { return filePath; }
    // Where this process writes the next copy before renaming it into place.
    [[nodiscard]] QString temporaryPath() const;

    // The record stored, or an empty one when there is none or it cannot be read.
    [[nodiscard]] WeeklyCopy read() const;

    // Replaces the stored record; empty on success, else why it failed (the file stays as
    // it was).
    [[nodiscard]] QString write(const WeeklyCopy &copy) const;

private:
    QString filePath;
};

} // namespace vantreel
