// The link commands, Back and Forward, through the real windows and the real
// engine, with every host a server of its own on 127.0.0.1.
//
// This executable does not link the web engine, just as the program does not:
// the browsers load it on their first page, and the tests reach the engine's
// view through Qt's meta-object system only.
#include "app/Forms.h"
#include "platform/ErrorReport.h"
#include "platform/Services.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSettings.h"
#include "tests/web/BrowserTestSupport.h"
#include "web/TWebBrowser.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMutex>
#include <QOpenGLContext>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <xcb/xcb.h>

namespace vantreel {
namespace {

using test::pageTimeoutMs;
using test::viewOf;
using test::waitUntil;

const QByteArray briefing = "/calendar/briefing/";
const QByteArray upcoming = "/nou/continguts/upcoming/events.asp?events=UP";
const QByteArray globalCalendar = "/globalcalendar/default.asp";
const QByteArray forexFactory = "/index.php?page=calendar";
const QByteArray usAnalysis = "/newsletterspecial.htm";
const QByteArray europeAnalysis = "/newsletterspecialeurope.htm";
const QByteArray bizNews = "/n/z/z0006.html";
const QByteArray crudeOil =
    "/chart/?ql=504&interval=60&points_number=100&view_type=candle&width=500&height=320"
    "&osc_type=-1&osc_height=100&p1=2&p2=3&p3=7&c=&rfi=false&show_labels=true&show_border=false";
const QByteArray gold =
    "/chart/?ql=333&interval=60&points_number=100&view_type=candle&width=500&height=320"
    "&osc_type=-1&osc_height=100&p1=2&p2=3&p3=7&c=&rfi=false&show_labels=true&show_border=false";
const QByteArray rates = "/rates.html";

bool engineLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// The page shown, once its load has begun to arrive.
QUrl urlOf(const TWebBrowser *browser) {
    const QWidget *view = viewOf(browser);
    return view == nullptr ? QUrl() : view->property("url").toUrl();
}

// The page last asked for, from the moment it is asked for.
QUrl requestedUrlOf(const TWebBrowser *browser) {
    const QWidget *view = viewOf(browser);
    if (view == nullptr)
        return {};
    for (const QObject *child : view->children())
        if (child->inherits("QWebEnginePage"))
            return child->property("requestedUrl").toUrl();
    return {};
}

qsizetype requestsFor(const test::LocalHttpServer &server, const QByteArray &target) {
    qsizetype count = 0;
    for (const test::HttpRequest &request : server.requests())
        if (request.method == "GET" && request.target == target)
            ++count;
    return count;
}

// The X windows directly under the root, bottom of the stack first.
std::vector<xcb_window_t> stackingOrder() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &free);
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

bool isAbove(const QWidget &upper, const QWidget &lower) {
    const std::vector<xcb_window_t> order = stackingOrder();
    const auto upperAt = std::find(order.begin(), order.end(), upper.winId());
    const auto lowerAt = std::find(order.begin(), order.end(), lower.winId());
    return upperAt != order.end() && lowerAt != order.end() && upperAt > lowerAt;
}

// The warnings and errors Qt logs while it lives; everything still goes on
// to the handler before it.
class MessageLog {
public:
    MessageLog() { previous = qInstallMessageHandler(&record); }
    ~MessageLog() { qInstallMessageHandler(previous); }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    [[nodiscard]] QStringList warnings() const {
        const QMutexLocker lock(&mutex);
        return logged;
    }

private:
    // The engine's threads log too.
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            const QMutexLocker lock(&mutex);
            logged << message;
        }
        previous(type, context, message);
    }

    static inline QtMessageHandler previous = nullptr;
    static inline QMutex mutex;
    static inline QStringList logged;
};

class BrowserWindows : public testing::Test {
protected:
    // One server per host setting, so a command that used another command's
    // host would ask the wrong server.
    test::LocalHttpServer newsSite, portal, globalCalendarSite, forexFactorySite, bizNewsSite,
        chartService, ratesSite;
    QTemporaryDir folder;
    std::unique_ptr<Services> services;
    std::unique_ptr<Forms> forms;
    QStringList reported;

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "the web engine needs an X display: run the tests under xvfb-run";
        const struct {
            test::LocalHttpServer &server;
            QByteArray target;
        } pages[] = {
            {newsSite, briefing},
            {portal, upcoming},
            {globalCalendarSite, globalCalendar},
            {forexFactorySite, forexFactory},
            {portal, usAnalysis},
            {portal, europeAnalysis},
            {bizNewsSite, bizNews},
            {chartService, crudeOil},
            {chartService, gold},
            {ratesSite, rates},
        };
        for (const auto &page : pages)
            page.server.addRoute(page.target, 200,
                                 "<html><head><title>" + page.target +
                                     "</title></head><body>page</body></html>",
                                 {{"Content-Type", "text/html"}});

        Settings settings = test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path());
        settings.newsHost = newsSite.baseUrl();
        settings.portalHost = portal.baseUrl();
        settings.globalCalendarHost = globalCalendarSite.baseUrl();
        settings.forexFactoryHost = forexFactorySite.baseUrl();
        settings.bizNewsHost = bizNewsSite.baseUrl();
        settings.chartHost = chartService.baseUrl();
        settings.ratesHost = ratesSite.baseUrl();
        services = std::make_unique<Services>(settings);
        forms = std::make_unique<Forms>(*services);
        forms->Form1->show();
        setErrorSink([this](const QString &message) { reported << message; });
    }

    void TearDown() override { setErrorSink({}); }

    // Runs a command of the main window and waits until its page has loaded.
    static void openAndWait(QAction *command, const TWebBrowser *browser) {
        command->trigger();
        QWidget *view = viewOf(browser);
        ASSERT_NE(view, nullptr) << "the command made no view in its window";
        QSignalSpy finished(view, SIGNAL(loadFinished(bool)));
        ASSERT_TRUE(finished.wait(pageTimeoutMs)) << "the page did not finish loading";
        EXPECT_TRUE(finished.first().first().toBool());
    }

    static bool waitForUrl(const TWebBrowser *browser, const QUrl &url) {
        return waitUntil([&] { return urlOf(browser) == url; });
    }
};

// The engine is loaded with the first page and draws through the OpenGL
// context that the application made at its start, without a word of warning.
TEST_F(BrowserWindows, EngineLoadsWithTheFirstPageAndSharesTheApplicationsContext) {
    EXPECT_EQ(viewOf(forms->Form4->WebBrowser1), nullptr);
    EXPECT_EQ(viewOf(forms->Form5->WebBrowser1), nullptr);
    EXPECT_FALSE(engineLoaded());
    QOpenGLContext *const shared = QOpenGLContext::globalShareContext();
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->isValid());

    const MessageLog log;
    openAndWait(forms->Form1->Ec2, forms->Form5->WebBrowser1);
    EXPECT_TRUE(engineLoaded());
    EXPECT_EQ(QOpenGLContext::globalShareContext(), shared);
    EXPECT_EQ(log.warnings(), QStringList());
    EXPECT_EQ(viewOf(forms->Form4->WebBrowser1), nullptr) << "the other window made its view";
}

TEST_F(BrowserWindows, EachCommandOpensItsExactAddressInItsWindow) {
    TForm1 &main = *forms->Form1;
    QWidget *events = forms->Form5.get();
    QWidget *chart = forms->Form4.get();
    const struct {
        const char *name;
        QAction *command;
        QWidget *window;
        const test::LocalHttpServer &server;
        QByteArray target;
    } cases[] = {
        {"US economic events", main.Ec2, events, newsSite, briefing},
        {"Upcoming events", main.Ec3, events, portal, upcoming},
        {"MG Finance", main.Ec4, events, globalCalendarSite, globalCalendar},
        {"ForexFactory", main.Ec5, events, forexFactorySite, forexFactory},
        {"US - analysys", main.Ei2, events, portal, usAnalysis},
        {"E 12 - analysys", main.Ei3, events, portal, europeAnalysis},
        {"Yahoo Biz", main.Ne1, events, bizNewsSite, bizNews},
        {"Crude Oil Chart", main.Ei4, chart, chartService, crudeOil},
        {"Gold Chart", main.Ei5, chart, chartService, gold},
        {"Interest rates", main.Interestrates1, chart, ratesSite, rates},
    };
    // Every later page of a window replaces the one before in the same view,
    // and the other window keeps its page.
    std::map<const TWebBrowser *, QWidget *> firstView;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto *browser = c.window->findChild<TWebBrowser *>(QStringLiteral("WebBrowser1"));
        const auto *other = (c.window == chart ? events : chart)
                                ->findChild<TWebBrowser *>(QStringLiteral("WebBrowser1"));
        const QUrl otherPage = urlOf(other);

        openAndWait(c.command, browser);

        EXPECT_EQ(requestsFor(c.server, c.target), 1);
        EXPECT_EQ(urlOf(browser), QUrl(c.server.url(c.target)));
        EXPECT_TRUE(c.window->isVisible());
        const auto first = firstView.try_emplace(browser, viewOf(browser)).first;
        EXPECT_EQ(viewOf(browser), first->second);
        EXPECT_EQ(urlOf(other), otherPage);
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// Alt and a menu's letter open the menu, an item's letter runs it; the browser window's
// Back and Forward have letters of their own.
TEST_F(BrowserWindows, EachCommandRunsFromTheKeyboardAlone) {
    TForm1 &main = *forms->Form1;
    TForm5 &events = *forms->Form5;
    TForm4 &chart = *forms->Form4;
    const struct {
        const char *keys;
        Qt::Key menu;
        Qt::Key item;
        const TWebBrowser *browser;
        const test::LocalHttpServer &server;
        QByteArray target;
    } cases[] = {
        {"Alt+E U", Qt::Key_E, Qt::Key_U, events.WebBrowser1, newsSite, briefing},
        {"Alt+E P", Qt::Key_E, Qt::Key_P, events.WebBrowser1, portal, upcoming},
        {"Alt+E M", Qt::Key_E, Qt::Key_M, events.WebBrowser1, globalCalendarSite, globalCalendar},
        {"Alt+E F", Qt::Key_E, Qt::Key_F, events.WebBrowser1, forexFactorySite, forexFactory},
        {"Alt+I U", Qt::Key_I, Qt::Key_U, events.WebBrowser1, portal, usAnalysis},
        {"Alt+I E", Qt::Key_I, Qt::Key_E, events.WebBrowser1, portal, europeAnalysis},
        {"Alt+N Y", Qt::Key_N, Qt::Key_Y, events.WebBrowser1, bizNewsSite, bizNews},
        {"Alt+I C", Qt::Key_I, Qt::Key_C, chart.WebBrowser1, chartService, crudeOil},
        {"Alt+I G", Qt::Key_I, Qt::Key_G, chart.WebBrowser1, chartService, gold},
        {"Alt+I I", Qt::Key_I, Qt::Key_I, chart.WebBrowser1, ratesSite, rates},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        main.ListView1->setFocus();

        QTest::keyClick(main.ListView1, c.menu, Qt::AltModifier);
        QWidget *menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, c.item);

        EXPECT_TRUE(waitForUrl(c.browser, QUrl(c.server.url(c.target))));
    }

    events.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&events));
    QWidget *focus = events.focusWidget() ? events.focusWidget() : &events;
    QTest::keyClick(focus, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(waitForUrl(events.WebBrowser1, QUrl(portal.url(europeAnalysis))));
    QTest::keyClick(focus, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(waitForUrl(events.WebBrowser1, QUrl(bizNewsSite.url(bizNews))));
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

TEST_F(BrowserWindows, GoldChartReplacesCrudeOilInTheSameWindow) {
    TWebBrowser *chart = forms->Form4->WebBrowser1;
    openAndWait(forms->Form1->Ei4, chart);
    QWidget *view = viewOf(chart);

    openAndWait(forms->Form1->Ei5, chart);

    EXPECT_EQ(viewOf(chart), view);
    EXPECT_EQ(urlOf(chart), QUrl(chartService.url(gold)));
    EXPECT_EQ(chart->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 1);
    QSet<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << window;
    EXPECT_EQ(shown, QSet<QWidget *>({forms->Form1.get(), forms->Form4.get()}))
        << "a second window opened";
}

TEST_F(BrowserWindows, BackAndForwardWalkAHistoryThatSpansCommandsAndClosing) {
    TWebBrowser *browser = forms->Form5->WebBrowser1;
    openAndWait(forms->Form1->Ec2, browser);
    forms->Form5->close();
    EXPECT_FALSE(forms->Form5->isVisible());
    openAndWait(forms->Form1->Ec3, browser);

    forms->Form5->Back1->trigger();
    EXPECT_TRUE(waitForUrl(browser, QUrl(newsSite.url(briefing))));
    forms->Form5->Forward1->trigger();
    EXPECT_TRUE(waitForUrl(browser, QUrl(portal.url(upcoming))));
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

TEST_F(BrowserWindows, KeysGoBackAndForwardAndEscapeHidesTheWindow) {
    TForm5 &window = *forms->Form5;
    TWebBrowser *browser = window.WebBrowser1;
    openAndWait(forms->Form1->Ec2, browser);
    openAndWait(forms->Form1->Ec3, browser);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget *focus = window.focusWidget() ? window.focusWidget() : &window;

    QTest::keyClick(focus, Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(waitForUrl(browser, QUrl(newsSite.url(briefing))));
    QTest::keyClick(focus, Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(waitForUrl(browser, QUrl(portal.url(upcoming))));
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }));
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

TEST_F(BrowserWindows, BrowsersAreNamedForScreenReaders) {
    const auto nameOf = [](QObject *object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    };
    EXPECT_EQ(nameOf(forms->Form4->WebBrowser1), "Chart");
    EXPECT_EQ(nameOf(forms->Form5->WebBrowser1), "US Economic events");
}

TEST_F(BrowserWindows, BackOrForwardWithoutSuchAPageIsReportedAndThePageStays) {
    TWebBrowser *browser = forms->Form5->WebBrowser1;
    const QUrl page(newsSite.url(briefing));
    openAndWait(forms->Form1->Ec2, browser);
    QSignalSpy loads(viewOf(browser), SIGNAL(loadStarted()));

    forms->Form5->Back1->trigger();
    forms->Form5->Forward1->trigger();
    QTest::qWait(500);

    EXPECT_EQ(reported, QStringList({"There is no earlier page to go back to.",
                                     "There is no later page to go forward to."}));
    EXPECT_EQ(urlOf(browser), page);
    EXPECT_EQ(loads.size(), 0);
    EXPECT_EQ(requestsFor(newsSite, briefing), 1);
    EXPECT_TRUE(forms->Form5->isVisible());
}

// Raises every event of one kind on a watched object to a callback.
class EventWatch : public QObject {
public:
    EventWatch(QObject &object, QEvent::Type eventType, std::function<void()> callback)
        : watched(object), type(eventType), onEvent(std::move(callback)) {
        watched.installEventFilter(this);
    }
    ~EventWatch() override { watched.removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == type)
            onEvent();
        return false;
    }

private:
    QObject &watched;
    QEvent::Type type;
    std::function<void()> onEvent;
};

// Whatever state the window was in, its command leaves it visible and in
// front of the main window, a hidden one with its page already asked for when
// it shows. The servers never answer: the command must not wait for the page.
TEST_F(BrowserWindows, CommandBringsItsWindowToTheFrontWithoutWaitingForThePage) {
    TForm1 &main = *forms->Form1;
    TForm5 &events = *forms->Form5;
    const struct {
        const char *name;
        std::function<void()> prepare;
        QAction *command;
        test::LocalHttpServer &server;
        QByteArray target;
    } cases[] = {
        {"never shown", [] {}, main.Ec5, forexFactorySite, forexFactory},
        {"closed",
         [&] {
             events.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&events));
             events.close();
         },
         main.Ec4, globalCalendarSite, globalCalendar},
        {"behind the main window",
         [&] {
             events.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&events));
         },
         main.Ei2, portal, usAnalysis},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.server.addSilence(c.target);
        c.prepare();
        main.raise();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        const bool wasHidden = !events.isVisible();
        if (!wasHidden) {
            ASSERT_TRUE(waitUntil([&] { return isAbove(main, events); }));
        }
        QUrl askedForWhenShown;
        const EventWatch watch(events, QEvent::Show,
                               [&] { askedForWhenShown = requestedUrlOf(events.WebBrowser1); });

        c.command->trigger();

        EXPECT_TRUE(events.isVisible());
        if (wasHidden) {
            EXPECT_EQ(askedForWhenShown, QUrl(c.server.url(c.target)));
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(&events));
        EXPECT_TRUE(waitUntil([&] { return isAbove(events, main); }));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(waitUntil([&] { return requestsFor(c.server, c.target) == 1; }));
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

} // namespace
} // namespace vantreel
