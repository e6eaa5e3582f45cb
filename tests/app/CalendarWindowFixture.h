#pragma once

#include "tests/app/CalendarPages.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vantreel::test {

// A fetch time as the status line gives it: local time, "Mon 4 Jan 10:00".
inline QString shownTime(const QDateTime &time) {
    return QLocale().toString(time.toLocalTime(), QStringLiteral("ddd d MMM HH:mm"));
}

inline QStringList itemsOf(const QComboBox &box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// Points XDG_CONFIG_HOME at a folder while the object lives.
class OwnSettingsFolder {
public:
    explicit OwnSettingsFolder(const QString &path) : before(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path));
    }
    ~OwnSettingsFolder() { qputenv("XDG_CONFIG_HOME", before); }
    OwnSettingsFolder(const OwnSettingsFolder &) = delete;
    OwnSettingsFolder &operator=(const OwnSettingsFolder &) = delete;

private:
    QByteArray before;
};

// The bytes of a file of the calendar fixtures.
inline QByteArray fixture(const QString &name) {
    QFile file(QStringLiteral(VANTREEL_FIXTURES "/calendar/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's windows over a local calendar site and a fresh working
// folder, with the error report recording what it would show.
class CalendarWindow : public testing::Test {
protected:
    // Serves the page and runs "GTF".
    void import(const QByteArray &page) {
        server.addRoute(calendarTarget, 200, page);
        form.Ec1->trigger();
    }

    // Serves the export and runs "This week (Forex Factory)", which downloads it: the
    // copy of an earlier import goes first, since a fresh one would be shown instead.
    void importWeek(const QByteArray &document, int status = 200) {
        QFile::remove(path(QStringLiteral("cache/weekly-calendar.copy")));
        server.addRoute(weeklyCalendarTarget.toUtf8(), status, document);
        form.Ec7->trigger();
    }

    // Types text into the shown window's pair box as a user does, over what it
    // showed, without Return.
    void typePair(const QString &text) {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QLineEdit *edit = form.ComboBox3->lineEdit();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        ASSERT_EQ(form.ComboBox3->currentText(), text);
    }

    [[nodiscard]] QString path(const QString &name) const { return folder.filePath(name); }

    [[nodiscard]] QByteArray contentOf(const QString &name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    // Puts a file of the given name into the working folder.
    void place(const QString &name) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }

    // The import's page and table, as an import that was stopped from outside (the program
    // ended, say) would have left them.
    void placeCalendarFiles() {
        place(QStringLiteral("calendar.html"));
        place(QStringLiteral("local2.html"));
    }

    [[nodiscard]] bool anyWorkingFileLeft() const {
        return QFile::exists(path("calendar.html")) || QFile::exists(path("local2.html")) ||
               QFile::exists(path("data.txt"));
    }

    // Whether the busy cursor was still set when the last error was reported.
    [[nodiscard]] bool cursorBusyAtReport() const {
        return !program.errors.cursorBusy.isEmpty() && program.errors.cursorBusy.last();
    }

    LocalHttpServer server;
    QTemporaryDir folder;
    // Each case starts from no settings file, before the windows read it.
    const OwnSettingsFolder ownSettings{folder.filePath("config")};
    ProgramWindows program{settingsFor(server.baseUrl(), folder.path())};
    Services &services = program.services;
    Forms &forms = program.forms;
    TForm1 &form = program.form;
    QStringList &errors = program.errors.messages;
    QStringList &details = program.errors.details; // the informative text of each error
};

} // namespace vantreel::test
