#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace vantreel::test {

// Points XDG_CONFIG_HOME and XDG_CACHE_HOME at folders of this test run's own, before Qt
// reads them, so that no test reads or writes the user's settings file or cache, and empties
// them before each test, so that no test sees what another left there (the windows write
// their places when the main window closes). The folders go when the program ends. A test
// that needs a settings file writes it there (SettingsFile::defaultPath()) before it makes
// its services object.
inline void usePrivateFolders() {
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder for the test's settings\n");
        std::exit(1);
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("cache"))));

    class EmptyFolders : public testing::EmptyTestEventListener {
        void OnTestStart(const testing::TestInfo &) override {
            QDir(folder.filePath(QStringLiteral("config"))).removeRecursively();
            QDir(folder.filePath(QStringLiteral("cache"))).removeRecursively();
        }
    };
    testing::UnitTest::GetInstance()->listeners().Append(new EmptyFolders);
}

} // namespace vantreel::test
