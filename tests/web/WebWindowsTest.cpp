// vantreel-web's two browser windows, made in this process with the real engine and driven
// through the requests the main program sends: what the windows do with a page, Back and
// Forward, the keys, and what a screen reader reads. The engine is linked here, so these run
// outside the sanitizer build, as vantreel-web does.
#include "web/viewer/WebWindows.h"

#include "platform/ScreenFit.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/RecordedErrors.h"
#include "tests/web/ViewerProcess.h"
#include "web/viewer/TWebBrowser.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

namespace vantreel {
namespace {

using test::pageTimeoutMs;
using test::waitUntil;

// These serve both as the server's routes and as the argument of site.url(). The two chart targets
// differ only in ql, so a comparison of addresses has to take in the query.
const QByteArray briefing = "/calendar/briefing/";
const QByteArray upcoming = "/nou/continguts/upcoming/events.asp?events=UP";
const QByteArray crudeOil = "/chart/?ql=504&interval=60&c=&rfi=false";
const QByteArray gold = "/chart/?ql=333&interval=60&c=&rfi=false";

// A browser has no view before its first page. The empty address lets a waiting condition ask at
// any time without reaching through a null pointer.
QUrl urlOf(const TWebBrowser *browser) {
    return browser->view() == nullptr ? QUrl() : browser->view()->url();
}

// The placeholder keeps an object without an accessible interface apart from one whose name is
// empty.
QString accessibleName(QObject *object) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

ViewerMessage showRequest(const QString &window, const QString &address) {
    return ViewerMessage(ViewerMessage::Kind::Show, window, QUrl(address));
}

// Members are destroyed in reverse order, so the windows go before the services they were built on
// and before the server their pages come from.
class WebWindowsTest : public testing::Test {
protected:
    test::LocalHttpServer site;
    Services services{Settings{}};
    std::unique_ptr<WebWindows> windows;
    test::RecordedErrors recorded;
    // A shorthand for the recorded texts. It binds to a member of recorded and so has to be
    // declared after it.
    QStringList &reported = recorded.messages;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no window or engine view
        // is made on another platform.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "the web engine needs an X display: run the tests under xvfb-run";
        // Each page carries its own target as its title.
        for (const QByteArray &target : {briefing, upcoming, crudeOil, gold})
            site.addRoute(target, 200,
                          "<html><head><title>" + target +
                              "</title></head><body>page</body></html>",
                          {{"Content-Type", "text/html"}});
        windows = std::make_unique<WebWindows>(services);
        test::recordingErrors(services, recorded);
    }

    // Carries out a show and waits until its page has loaded.
    void showAndWait(const QString &window, const QByteArray &target) {
        // The reply says that the window is shown, not that the page has arrived, which is why the
        // wait below is needed.
        const ViewerMessage reply = windows->carryOut(showRequest(window, site.url(target)));
        ASSERT_EQ(reply.kind, ViewerMessage::Kind::Shown) << reply.text.toStdString();
        // Any name but Form4 is taken for Form5 here. The kind check above has already stopped
        // names that carryOut refuses.
        TWebBrowser *browser =
            window == "Form4" ? windows->Form4->WebBrowser1 : windows->Form5->WebBrowser1;
        ASSERT_NE(browser->view(), nullptr);
        ASSERT_TRUE(waitUntil([&] {
            // Both conditions are needed: the address rules out the previous page, which may have
            // finished loading long ago, and isLoading rules out the new page while it is still
            // coming in.
            return urlOf(browser) == QUrl(site.url(target)) &&
                   !browser->view()->page()->isLoading();
        }));
    }
};

TEST_F(WebWindowsTest, WindowsStartHiddenAndEmptyWithTheirCaptionsAndPlaces) {
    const struct {
        QWidget *window;
        TWebBrowser *browser;
        QString caption;
        QPoint place;
        QSize size;
    } cases[] = {
        {windows->Form4.get(), windows->Form4->WebBrowser1, "Chart", {215, 267}, {560, 414}},
        {windows->Form5.get(),
         windows->Form5->WebBrowser1,
         "US Economic events",
         {45, 263},
         {944, 468}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_FALSE(c.window->isVisible());
        EXPECT_EQ(c.window->windowTitle(), c.caption);
        EXPECT_EQ(c.window->pos(), c.place);
        EXPECT_EQ(c.window->size(), c.size);
        // The view comes with the first show, so code that reaches for it earlier has to expect
        // null.
        EXPECT_EQ(c.browser->view(), nullptr) << "a view made before the first page";
        // The browser takes its window's caption as its accessible name, even while it has no
        // view.
        EXPECT_EQ(accessibleName(c.browser), c.caption);
    }
    EXPECT_EQ(accessibleName(windows->Form5->MainMenu1), "Browser menu");
}

TEST_F(WebWindowsTest, EachWindowShowsItsPagesInOneViewAndKeepsTheOthersPage) {
    showAndWait("Form4", crudeOil);
    // Kept to compare after the second chart: the same pointer means that gold was loaded into the
    // existing view. The Form5 request in between checks that the windows do not share one.
    QWebEngineView *chartView = windows->Form4->WebBrowser1->view();
    showAndWait("Form5", briefing);
    showAndWait("Form4", gold);

    EXPECT_EQ(windows->Form4->WebBrowser1->view(), chartView);
    EXPECT_EQ(urlOf(windows->Form4->WebBrowser1), QUrl(site.url(gold)));
    EXPECT_EQ(urlOf(windows->Form5->WebBrowser1), QUrl(site.url(briefing)));
    EXPECT_TRUE(windows->Form4->isVisible());
    EXPECT_TRUE(windows->Form5->isVisible());
    // A second view left beside or beneath the first would show up as another direct child.
    EXPECT_EQ(
        windows->Form4->WebBrowser1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

TEST_F(WebWindowsTest, RequestsForNoWindowOrNoPageAreRefused) {
    EXPECT_EQ(windows->carryOut(showRequest("Form1", site.url(briefing))).kind,
              ViewerMessage::Kind::Failed);
    // Close is a proper message of the protocol, yet carryOut answers it with Failed. The reply
    // with the places comes from closedReply instead.
    EXPECT_EQ(windows->carryOut(ViewerMessage(ViewerMessage::Kind::Close)).kind,
              ViewerMessage::Kind::Failed);
    EXPECT_FALSE(windows->Form4->isVisible());
    EXPECT_FALSE(windows->Form5->isVisible());
}

TEST_F(WebWindowsTest, BackAndForwardWalkAHistoryThatSpansRequestsAndClosing) {
    TWebBrowser *browser = windows->Form5->WebBrowser1;
    showAndWait("Form5", briefing);
    // Closing must only hide the window. If it dropped the view, upcoming would be the first entry
    // of a new history and Back below would have nowhere to go.
    windows->Form5->close();
    EXPECT_FALSE(windows->Form5->isVisible());
    showAndWait("Form5", upcoming);

    windows->Form5->Back1->trigger();
    // Triggering the action only starts the navigation, so the address is polled until it changes.
    EXPECT_TRUE(waitUntil([&] { return urlOf(browser) == QUrl(site.url(briefing)); }));
    windows->Form5->Forward1->trigger();
    EXPECT_TRUE(waitUntil([&] { return urlOf(browser) == QUrl(site.url(upcoming)); }));
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

TEST_F(WebWindowsTest, KeysGoBackAndForwardAndEscapeHidesTheWindow) {
    TForm5 &window = *windows->Form5;
    TWebBrowser *browser = window.WebBrowser1;
    showAndWait("Form5", briefing);
    showAndWait("Form5", upcoming);
    // Shortcuts are matched against the active window, so the keys below would go unheard before
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Keys go to the widget that has the focus, as real ones would, or to the window itself when
    // none has it.
    QWidget *focus = window.focusWidget() ? window.focusWidget() : &window;

    QTest::keyClick(focus, Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return urlOf(browser) == QUrl(site.url(briefing)); }));
    QTest::keyClick(focus, Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return urlOf(browser) == QUrl(site.url(upcoming)); }));
    // The menu's own letters.
    QTest::keyClick(focus, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return urlOf(browser) == QUrl(site.url(briefing)); }));
    QTest::keyClick(focus, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return urlOf(browser) == QUrl(site.url(upcoming)); }));
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }));
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

TEST_F(WebWindowsTest, BackOrForwardWithoutSuchAPageIsReportedOverItsWindowAndThePageStays) {
    // With no page there is no view and no history yet; the action still has to report this and
    // not fail on the null view.
    windows->Form5->Back1->trigger(); // before any page
    showAndWait("Form5", briefing);
    // Made only after the first page has loaded, so that its own loadStarted is not counted.
    QSignalSpy loads(windows->Form5->WebBrowser1->view(), &QWebEngineView::loadStarted);

    windows->Form5->Back1->trigger();
    windows->Form5->Forward1->trigger();
    // There is no signal to wait for when nothing should happen. The pause gives a load started by
    // mistake the time to be seen.
    QTest::qWait(500);

    // The first message comes from the Back before any page, the other two from Back and Forward
    // while briefing is the only entry in the history.
    EXPECT_EQ(reported, QStringList({"There is no earlier page to go back to.",
                                     "There is no earlier page to go back to.",
                                     "There is no later page to go forward to."}));
    // All three reports name Form5 as the window they belong to, including the one made before it
    // was ever shown.
    EXPECT_EQ(recorded.windows, QList<QPointer<QWidget>>(3, windows->Form5.get()));
    EXPECT_EQ(urlOf(windows->Form5->WebBrowser1), QUrl(site.url(briefing)));
    EXPECT_EQ(loads.size(), 0);
    EXPECT_TRUE(windows->Form5->isVisible());
}

// Whatever state the window was in, a show leaves it visible and active, a hidden one with
// its page already asked for when it shows. The server never answers: the show must not wait
// for the page.
TEST_F(WebWindowsTest, ShowBringsItsWindowToTheFrontWithoutWaitingForThePage) {
    TForm5 &events = *windows->Form5;
    QWidget other; // stands for the main window in front
    other.resize(300, 200);
    site.addSilence("/silent");
    // The cases share one window, and each starts from the state the previous one left. "never
    // shown" therefore has to stay first, as every case ends with the window shown.
    const struct {
        const char *name;
        std::function<void()> prepare;
    } cases[] = {
        {"never shown", [] {}},
        {"closed",
         [&] {
             events.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&events));
             events.close();
         }},
        {"minimized", [&] { events.showMinimized(); }},
        {"behind another window",
         [&] {
             events.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&events));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        other.show();
        other.raise();
        other.activateWindow();
        // The other window must really be active first; otherwise the check that events becomes
        // active could pass without the show having done anything.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

        const ViewerMessage reply = windows->carryOut(showRequest("Form5", site.url("/silent")));

        EXPECT_EQ(reply.kind, ViewerMessage::Kind::Shown);
        EXPECT_TRUE(events.isVisible());
        EXPECT_FALSE(events.isMinimized());
        // requestedUrl is set as soon as a load is asked for, while url changes only once a page
        // begins to arrive, which never happens with the silent server.
        EXPECT_EQ(events.WebBrowser1->view()->page()->requestedUrl(), QUrl(site.url("/silent")));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&events));
        // An open modal dialog would block the window that was just brought to the front.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

TEST_F(WebWindowsTest, CtrlQInEitherWindowAsksTheProgramToEnd) {
    for (QWidget *window : {static_cast<QWidget *>(windows->Form4.get()),
                            static_cast<QWidget *>(windows->Form5.get())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        // A new spy for each window, so the count of one below belongs to that window alone.
        QSignalSpy quit(windows.get(), &WebWindows::quitRequested);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));

        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);

        EXPECT_EQ(quit.size(), 1);
        // Hidden again so that the first window does not compete with the second for activation.
        window->hide();
    }
}

// Each window opens where the settings file says it was left, within the screen however
// absurd the place, and close's reply gives the places back.
TEST(WebWindowPlaces, WindowsOpenWhereTheFileSaysAndTheCloseReplyGivesThePlaces) {
    // These tests do without the fixture, because the settings file has to be written before the
    // services and windows are made. The first absurd place ends at x = -900 + 300 = -600, wholly
    // off the screen, and the second cannot be read as a rectangle. Where kept is false no exact
    // place is expected, only one within the screen.
    const struct {
        const char *name;
        QByteArray form4;
        QByteArray form5;
        bool kept;
    } cases[] = {
        {"as left", "@Rect(70 80 450 320)", "@Rect(90 100 600 380)", true},
        {"absurd", "@Rect(-900 5 300 200)", "not a place", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = SettingsFile::defaultPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Windows]\nForm4=" + c.form4 + "\nForm5=" + c.form5 + "\n");
        // Closing flushes the text to disk before the windows look for it.
        file.close();
        Services services{Settings{}};
        WebWindows windows(services);
        for (QWidget *window : {static_cast<QWidget *>(windows.Form4.get()),
                                static_cast<QWidget *>(windows.Form5.get())}) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            // Checked on the frame and only after exposure, so that it is the place the window
            // really took, not the one it was asked to take.
            EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
        }
        const ViewerMessage reply = windows.closedReply();
        EXPECT_EQ(reply.kind, ViewerMessage::Kind::Closed);
        // The reply has to agree with rememberedPlace in both cases, also where the window was
        // moved away from what the file says.
        EXPECT_EQ(reply.places.value("Form4"), rememberedPlace(*windows.Form4));
        EXPECT_EQ(reply.places.value("Form5"), rememberedPlace(*windows.Form5));
        if (c.kept) {
            EXPECT_EQ(reply.places.value("Form4"), QRect(70, 80, 450, 320));
            EXPECT_EQ(reply.places.value("Form5"), QRect(90, 100, 600, 380));
        }
        // The places must also survive the line they are sent on, since the other side sees
        // nothing else of them.
        EXPECT_EQ(decodeMessage(encodeMessage(reply))->places, reply.places);
        // Removed so that the next case, and tests that expect the default places, do not start
        // from this file.
        QFile::remove(path);
    }
}

TEST_F(WebWindowsTest, EveryMenuItemStandsInTheMenuBar) {
    windows->Form5->show();
    // The menu bar lays out its items when shown; their rectangles mean nothing before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows->Form5.get()));
    QMenuBar *bar = windows->Form5->MainMenu1;
    QStringList captions;
    for (QAction *action : bar->actions()) {
        captions << action->text();
        const QRect item = bar->actionGeometry(action);
        EXPECT_FALSE(item.isEmpty());
        // An item that did not fit would lie outside the bar or have an empty rectangle.
        EXPECT_TRUE(bar->rect().contains(item));
    }
    // Each with a letter of its own, reading as it did without one.
    EXPECT_EQ(captions, QStringList({"< &Back <", "> &Forward >"}));
}

} // namespace
} // namespace vantreel
