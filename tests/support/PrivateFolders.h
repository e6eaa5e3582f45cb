#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace vantreel::test {

// Points XDG_CONFIG_HOME and XDG_CACHE_HOME at folders of this test run's own, before Qt
// reads them, so that no test reads or writes the user's settings file or cache. The
// folders go when the program ends. A test that needs a settings file writes it there
// (SettingsFile::defaultPath()) before it makes its services object.
inline void usePrivateFolders() {
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder for the test's settings\n");
        std::exit(1);
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("cache"))));
}

} // namespace vantreel::test
