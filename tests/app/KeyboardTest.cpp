#include "app/Forms.h"
#include "platform/Services.h"
#include "tests/support/FakeLauncher.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

const QByteArray feed = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0"><channel><title>Desk</title><link>http://desk.example/</link>
<item><title>Rates</title><link>http://desk.example/rates</link><pubDate>Mon</pubDate></item>
</channel></rss>
)";

// The keyboard's ways to the main window's commands, through real key presses.
class Keyboard : public testing::Test {
protected:
    void SetUp() override {
        server.addRoute("/index2.php?option=com_rss", 200, feed);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    test::LocalHttpServer server;
    QTemporaryDir folder;
    Services services{test::settingsFor(server.baseUrl(), folder.path())};
    Forms forms{services};
    TForm1 &form = *forms.Form1;
};

TEST_F(Keyboard, TheMainListHasTheFocusAtStartAndTabLeadsToTheUrlBox) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form.ListView1)
        << QApplication::focusWidget()->objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.ComboBox1);
}

TEST_F(Keyboard, EnterInTheUrlBoxLoadsTheFeed) {
    form.ComboBox1->setFocus();
    QTest::keyClick(form.ComboBox1->lineEdit(), Qt::Key_Return);

    ASSERT_EQ(form.ListView1->rowCount(), 2);
    EXPECT_EQ(form.ListView1->rows()[1].caption, "Rates");
    EXPECT_EQ(form.ComboBox1->count(), 2); // Enter loads; it adds no entry to the box
}

TEST_F(Keyboard, EnterOnARowOpensItsLink) {
    const test::FakeLauncher launcher;
    QTest::keyClick(form.ComboBox1->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(form.ListView1->selectedIndex(), 1);

    form.ListView1->setFocus();
    QTest::keyClick(form.ListView1, Qt::Key_Return);

    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"http://desk.example/rates"}});
}

// Ctrl+Q in any window ends the program: the event loop returns as when the
// main window is closed.
TEST_F(Keyboard, CtrlQQuitsFromEveryWindow) {
    // The browser windows' Ctrl+Q is vantreel-web's (WebWindowsTest); it asks this program
    // to close the main window.
    const QList<QWidget *> windows = {&form, forms.Form2.get(), forms.Form3.get()};
    for (QWidget *window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        form.show();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));

        QTimer::singleShot(0, window,
                           [window] { QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier); });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &giveUp, [] { QCoreApplication::exit(1); });
        giveUp.start(5000);
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_FALSE(form.isVisible());
        window->hide();
    }
}

} // namespace
} // namespace vantreel
