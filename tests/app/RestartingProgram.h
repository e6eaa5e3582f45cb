#pragma once

#include "app/FeedsDialog.h"
#include "platform/SettingsFile.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vantreel::test {

// One run of the program: its services and windows, the main window shown.
struct ProgramRun : ProgramWindows {
    ProgramRun(const Settings &settings, RecordedErrors &record)
        : ProgramWindows(settings, record) {
        form.show();
    }

    FeedsDialog &dialog() {
        form.Ne2Click();
        return *form.feedsDialog();
    }
};

// A program a test can restart: each run is made afresh over the same settings file and
// cache folder, against a local HTTP server; the errors it reports are collected. The
// settings file and the feeds' cache are removed before and after the test.
class RestartingProgram : public testing::Test {
protected:
    RestartingProgram() {
        clearFiles();
        restart();
    }
    ~RestartingProgram() override {
        run.reset();
        clearFiles();
    }

    static void clearFiles() {
        QFile::remove(SettingsFile::defaultPath());
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
             QStringLiteral("/feeds"))
            .removeRecursively();
    }

    void restart() {
        run.reset();
        run = std::make_unique<ProgramRun>(settings, recorded);
    }

    TForm1 &form() { return run->form; }

    LocalHttpServer server;
    QTemporaryDir folder;
    Settings settings = settingsFor(server.baseUrl(), folder.path());
    RecordedErrors recorded; // what every run reported
    QStringList &errors = recorded.messages;
    std::unique_ptr<ProgramRun> run;
};

} // namespace vantreel::test
