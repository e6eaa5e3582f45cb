/*
 * Sends key presses to the program's windows and checks what each one sets off: focus moves, feed
 * loads, opened links, menus, imports, the event panel, the script window and quitting. A local
 * server answers the requests with a small feed, a three-event calendar page and a weekly export,
 * so the expected row counts are known. Keys go to the focused widget or the open popup, so the
 * window has to be active and the focus set before a press. The quitting case has to stay last.
 */
#include "tests/app/CalendarPages.h"
#include "tests/support/FakeLauncher.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MenuKeys.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestSettings.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// One channel with one item gives two list rows: the channel's at index 0 and "Rates" at index 1.
const QByteArray feed = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0"><channel><title>Desk</title><link>http://desk.example/</link>
<item><title>Rates</title><link>http://desk.example/rates</link><pubDate>Mon</pubDate></item>
</channel></rss>
)";

// EXPECT and not ASSERT, since ASSERT returns without a value and this function has one to give.
// If the file does not open, the test is marked failed and the route serves no data.
QByteArray weeklyExport() {
    QFile file(QStringLiteral(VANTREEL_FIXTURES "/calendar/ff_calendar_thisweek.xml"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The keyboard's ways to the main window's commands, through real key presses.
class Keyboard : public testing::Test {
protected:
    // The routes are in place before the window is shown. Qt gives the keyboard focus only within
    // an active window, hence the wait; if it fails, the ASSERT keeps the test body from running.
    void SetUp() override {
        server.addRoute("/index2.php?option=com_rss", 200, feed);
        server.addRoute(test::calendarTarget, 200,
                        test::calendarPage({test::headingRow,
                                            {"1/12/2027", "13:30", "US", "CPI", "0.2%", "0.1%"},
                                            {"1/12/2027", "15:00", "EU", "ECB", "2", "2"},
                                            {"1/13/2027", "09:00", "UK", "GDP", "1", "1"}}));
        server.addRoute(test::weeklyCalendarTarget.toUtf8(), 200, weeklyExport());
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The order matters: program is built from the server's address and the folder's path, so both
    // come before it, and it is destroyed before them.
    test::LocalHttpServer server;
    QTemporaryDir folder;
    test::ProgramWindows program{test::settingsFor(server.baseUrl(), folder.path())};
    Forms &forms = program.forms;
    TForm1 &form = program.form;
    test::RecordedErrors &errors = program.errors;
};

TEST_F(Keyboard, TheMainListHasTheFocusAtStartAndTabLeadsToTheUrlBox) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form.ListView1)
        << QApplication::focusWidget()->objectName().toStdString();
    // The key goes to the widget that has the focus, as a real one would, and not to a fixed
    // control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.ComboBox1);
}

TEST_F(Keyboard, EnterInTheUrlBoxLoadsTheFeed) {
    form.ComboBox1->setFocus();
    // The press goes to the box's line edit, where typing in an editable box lands. The rows are
    // checked right after it, so the load must be over when keyClick returns.
    QTest::keyClick(form.ComboBox1->lineEdit(), Qt::Key_Return);

    ASSERT_EQ(form.ListView1->rowCount(), 2);
    EXPECT_EQ(form.ListView1->rows()[1].caption, "Rates");
    EXPECT_EQ(form.ComboBox1->count(), 2); // Enter loads; it adds no entry to the box
}

TEST_F(Keyboard, EnterOnARowOpensItsLink) {
    const test::FakeLauncher launcher;
    QTest::keyClick(form.ComboBox1->lineEdit(), Qt::Key_Return);
    // The load itself leaves row 1 selected, so no arrow key is needed before Enter opens the link
    // of "Rates".
    ASSERT_EQ(form.ListView1->selectedIndex(), 1);

    form.ListView1->setFocus();
    QTest::keyClick(form.ListView1, Qt::Key_Return);

    // Exactly one launch, with the link as its only argument.
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"http://desk.example/rates"}});
}

// Each menu of the main window: every caption has a letter of its own within its menu (the
// browser window's Back and Forward are vantreel-web's, in WebWindowsTest).
TEST_F(Keyboard, EveryMenuAndItemHasAMnemonicOfItsOwn) {
    const QList<const QWidget *> menus = {form.MainMenu1, form.ggg1, form.gfg1, form.News1};
    for (const QWidget *menu : menus) {
        SCOPED_TRACE(menu->objectName().toStdString());
        // A fresh list for each menu, as a letter has to be unique only within its own menu.
        QList<QKeySequence> keys;
        for (const QAction *action : menu->actions()) {
            SCOPED_TRACE(action->text().toStdString());
            // "&File" would give Alt+F, and a text without a marked letter an empty sequence. An
            // action without text, such as a separator, would therefore fail here too.
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(key.isEmpty());
            EXPECT_FALSE(keys.contains(key));
            keys << key;
        }
    }
}

TEST_F(Keyboard, F10OpensTheFirstMenuAndTheArrowKeysWalkTheMenus) {
    QTest::keyClick(&form, Qt::Key_F10);
    // ASSERT, because the next key is sent to this menu and means nothing if it is not open.
    ASSERT_EQ(QApplication::activePopupWidget(), form.ggg1);
    QTest::keyClick(form.ggg1, Qt::Key_Down);
    EXPECT_EQ(form.ggg1->activeAction(), form.Ec1);

    // The open popup receives the key, and Right hands over to the neighbouring menu, so the popup
    // is another one afterwards. Escape then closes it without running a command.
    QTest::keyClick(form.ggg1, Qt::Key_Right);
    EXPECT_EQ(QApplication::activePopupWidget(), form.gfg1);
    QTest::keyClick(form.gfg1, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The keys beside the commands, as a screen reader reads a menu item's shortcut.
TEST_F(Keyboard, TheMenusShowTheMainCommandsKeys) {
    const struct {
        QMenu *menu;
        QAction *command;
        const char *key;
    } cases[] = {
        {form.ggg1, form.Ec1, "Ctrl+G"},
        {form.ggg1, form.Ec7, "Ctrl+W"},
        {form.ggg1, form.Ec6, "Ctrl+I"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(c.menu);
        ASSERT_NE(menu, nullptr);
        // The accessible menu lists its children in the order of its actions, so the action's
        // index finds its item.
        QAccessibleInterface *item = menu->child(int(c.menu->actions().indexOf(c.command)));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Accelerator), c.key);
    }
    // Cs1 is checked on the action itself, not through a menu as the three above are.
    EXPECT_EQ(form.Cs1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
}

// Opens a menu of the main window with Alt and its letter, then runs an item by its letter.
void pressInMenu(TForm1 &form, Qt::Key menuLetter, Qt::Key itemLetter) {
    // Some widget must have the focus, as it receives the key; callers set it first.
    QTest::keyClick(QApplication::focusWidget(), menuLetter, Qt::AltModifier);
    QWidget *menu = QApplication::activePopupWidget();
    // A failed ASSERT leaves only this helper, and the test goes on to its own checks. It also
    // needs the helper to return void.
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, itemLetter);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(form.isVisible());
}

// A plain key converts to a combination without modifiers, so Qt::Key_F5 and Qt::CTRL | Qt::Key_G
// both fit. Some widget must have the focus.
void press(QKeyCombination key) {
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// Commands with a menu letter and a shortcut get a case for each, and both cases share one check,
// so the two ways must lead to the same result.
TEST_F(Keyboard, EveryMainCommandRunsFromTheKeyboardAlone) {
    const auto calendarImported = [this] {
        EXPECT_EQ(form.ListView1->rowCount(), 4); // the heading row and the three events
        EXPECT_EQ(form.ComboBox2->currentText(), "1/12/2027");
    };
    const auto weekImported = [this] { EXPECT_GT(form.ListView1->rowCount(), 3); };
    // Two of the three events: the import leaves 1/12/2027 in the date box, which takes US and EU
    // at 13:30 and 15:00 and leaves out the UK event of 1/13/2027.
    const auto panelShown = [this] {
        EXPECT_TRUE(forms.Form2->isVisible());
        EXPECT_EQ(forms.Form2->ListView2->rowCount(), 2);
    };
    // ECB is the EU event of 1/12/2027, so finding it shows that the script was written from the
    // import.
    const auto scriptShown = [this] {
        EXPECT_TRUE(forms.Form3->isVisible());
        EXPECT_TRUE(forms.Form3->Memo1->toPlainText().contains("ECB"));
    };
    const struct {
        const char *keys;
        bool onCalendarRows; // the command reads the rows of an imported calendar
        std::function<void()> press;
        std::function<void()> check;
    } cases[] = {
        {"F5", false, [] { press(Qt::Key_F5); },
         [this] { EXPECT_EQ(form.ListView1->rows().back().caption, "Rates"); }},
        {"Alt+E G", false, [this] { pressInMenu(form, Qt::Key_E, Qt::Key_G); }, calendarImported},
        {"Ctrl+G", false, [] { press(Qt::CTRL | Qt::Key_G); }, calendarImported},
        {"Alt+E T", false, [this] { pressInMenu(form, Qt::Key_E, Qt::Key_T); }, weekImported},
        {"Ctrl+W", false, [] { press(Qt::CTRL | Qt::Key_W); }, weekImported},
        {"Alt+E I", true, [this] { pressInMenu(form, Qt::Key_E, Qt::Key_I); }, panelShown},
        {"Ctrl+I", true, [] { press(Qt::CTRL | Qt::Key_I); }, panelShown},
        {"Alt+C", true, [] { press(Qt::ALT | Qt::Key_C); }, scriptShown},
        {"Ctrl+E", true, [] { press(Qt::CTRL | Qt::Key_E); }, scriptShown},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        // Hidden windows and an empty list make each check depend on its own key press. Otherwise
        // Ctrl+G would pass on the rows that Alt+E G had left.
        forms.Form2->hide();
        forms.Form3->hide();
        form.ListView1->clearRows();
        // The case before may have imported the week instead, so the calendar is imported anew for
        // the commands that work on its events.
        if (c.onCalendarRows)
            form.Ec1->trigger();
        // A case that opened the panel or the script window may have taken the activation from the
        // main window, and the keys need it back.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.ListView1->setFocus();

        c.press();

        EXPECT_TRUE(errors.isEmpty()) << errors.text();
        // Cleared after the check, so one case's errors are not counted against the next.
        errors.clear();
        c.check();
    }
}

// Ctrl+Q in any window ends the program: the event loop returns as when the
// main window is closed. Last in this file: once the application has been told to
// quit, a later case in the same run finds its test server refusing connections.
TEST_F(Keyboard, CtrlQQuitsFromEveryWindow) {
    // The browser windows' Ctrl+Q is vantreel-web's (WebWindowsTest); it asks this program
    // to close the main window.
    const QList<QWidget *> windows = {&form, forms.Form2.get(), forms.Form3.get()};
    for (QWidget *window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        // The pass before closed the main window, so it is shown again.
        form.show();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));

        // Queued, so that the key arrives once exec() is running; a quit asked for before the loop
        // starts has no effect on it.
        QTimer::singleShot(0, window,
                           [window] { QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier); });
        // If Ctrl+Q does nothing, exec() would never return. After five seconds this ends it with
        // 1, which the check for 0 tells from a real quit. The timer dies with the pass and cannot
        // end a later loop.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &giveUp, [] { QCoreApplication::exit(1); });
        giveUp.start(5000);
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_FALSE(form.isVisible());
        // Ctrl+Q has to close the main window, but this one may still be open; hiding it gives the
        // next pass a clean start.
        window->hide();
    }
}

} // namespace
} // namespace vantreel
