// The link commands through both processes: the main program's windows in this process, the
// real vantreel-web beside it, every host a server of its own on 127.0.0.1. This executable
// links no web engine, just as the program does not.
#include "platform/SettingsFile.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestSettings.h"
#include "tests/web/ViewerProcess.h"
#include "web/ViewerProtocol.h"
#include "web/WebViewer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>

namespace vantreel {
namespace {

using test::processRuns;
using test::shownWindow;
using test::waitUntil;

// These targets serve both as routes and as expected requests. The server compares them byte for
// byte, query included, so a changed parameter order would already give 404.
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

// Counts by exact target, so other requests the engine may make, such as for an icon, do not
// disturb the number.
qsizetype requestsFor(const test::LocalHttpServer &server, const QByteArray &target) {
    qsizetype count = 0;
    for (const test::HttpRequest &request : server.requests())
        if (request.method == "GET" && request.target == target)
            ++count;
    return count;
}

// The vantreel-web that the main program of that process id started, 0 when there is none.
qint64 viewerOf(qint64 mainProcess) {
    const QByteArray socket = viewerSocketPath(mainProcess).toUtf8();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (entry.toLongLong() == 0 || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = cmdline.readAll().split('\0');
        if (arguments.value(0).endsWith("vantreel-web") && arguments.value(2) == socket &&
            processRuns(entry.toLongLong()))
            return entry.toLongLong();
    }
    return 0;
}

// The real program, with its settings file (if any) in folder.
void startProgram(QProcess &program, const QString &folder) {
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VANTREEL_PROGRAM), {});
}

// The longest time the event loop did not turn while it lived, measured by a 1 ms timer.
class LoopWatch {
public:
    LoopWatch() {
        heartbeat.setTimerType(Qt::PreciseTimer);
        heartbeat.setInterval(1);
        QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat,
                         [this] { longest = std::max(longest, clock.restart()); });
        clock.start();
        heartbeat.start();
    }
    [[nodiscard]] qint64 longestStallMs() const { return longest; }

private:
    QTimer heartbeat;
    QElapsedTimer clock;
    qint64 longest = 0;
};

class BrowserWindows : public testing::Test {
protected:
    // One server per host setting, so a command that used another command's
    // host would ask the wrong server.
    test::LocalHttpServer newsSite, portal, globalCalendarSite, forexFactorySite, bizNewsSite,
        chartService, ratesSite;
    QTemporaryDir folder;
    Settings settings;
    test::RecordedErrors recorded; // what every run of the program reported
    QStringList &reported = recorded.messages;
    std::unique_ptr<test::ProgramWindows> run;

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "vantreel-web needs an X display: run the tests under xvfb-run";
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
        settings = test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path());
        settings.newsHost = newsSite.baseUrl();
        settings.portalHost = portal.baseUrl();
        settings.globalCalendarHost = globalCalendarSite.baseUrl();
        settings.forexFactoryHost = forexFactorySite.baseUrl();
        settings.bizNewsHost = bizNewsSite.baseUrl();
        settings.chartHost = chartService.baseUrl();
        settings.ratesHost = ratesSite.baseUrl();
    }

    void TearDown() override { run.reset(); }

    // Starts the program: its services and windows, the main window shown.
    void makeForms(const QString &viewerProgram = WebViewer::defaultProgram()) {
        run = std::make_unique<test::ProgramWindows>(settings, recorded, viewerProgram);
        run->form.show();
    }

    [[nodiscard]] WebViewer &viewer() const { return *run->forms.webViewer; }

    // A stand-in for vantreel-web, a shell script in the test's folder.
    [[nodiscard]] QString viewerScript(const QByteArray &body) const {
        const QString path = folder.filePath(QStringLiteral("viewer.sh"));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

TEST_F(BrowserWindows, EachCommandOpensItsExactAddressInItsWindowOfTheViewer) {
    makeForms();
    TForm1 &main = *run->forms.Form1;
    const QString events = QStringLiteral("US Economic events");
    const QString chart = QStringLiteral("Chart");
    const struct {
        const char *name;
        QAction *command;
        QString window;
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
    qint64 viewerProcess = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy answered(&viewer(), &WebViewer::answered);
        const LoopWatch loop;

        c.command->trigger();

        EXPECT_LT(loop.longestStallMs(), 1000) << "the command waited for vantreel-web";
        ASSERT_TRUE(answered.wait(WebViewer::answerTimeout.count() + 1000));
        EXPECT_TRUE(waitUntil([&] { return requestsFor(c.server, c.target) == 1; }));
        if (viewerProcess == 0)
            viewerProcess = viewer().processId();
        EXPECT_EQ(viewer().processId(), viewerProcess) << "one vantreel-web serves every command";
        EXPECT_TRUE(waitUntil([&] { return shownWindow(viewerProcess, c.window).has_value(); }));
    }
    EXPECT_NE(viewerProcess, QCoreApplication::applicationPid());
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// Alt and a menu's letter open the menu, an item's letter runs it.
TEST_F(BrowserWindows, EachCommandRunsFromTheKeyboardAlone) {
    makeForms();
    TForm1 &main = *run->forms.Form1;
    const struct {
        const char *keys;
        Qt::Key menu;
        Qt::Key item;
        const test::LocalHttpServer &server;
        QByteArray target;
    } cases[] = {
        {"Alt+E U", Qt::Key_E, Qt::Key_U, newsSite, briefing},
        {"Alt+E P", Qt::Key_E, Qt::Key_P, portal, upcoming},
        {"Alt+E M", Qt::Key_E, Qt::Key_M, globalCalendarSite, globalCalendar},
        {"Alt+E F", Qt::Key_E, Qt::Key_F, forexFactorySite, forexFactory},
        {"Alt+I U", Qt::Key_I, Qt::Key_U, portal, usAnalysis},
        {"Alt+I E", Qt::Key_I, Qt::Key_E, portal, europeAnalysis},
        {"Alt+N Y", Qt::Key_N, Qt::Key_Y, bizNewsSite, bizNews},
        {"Alt+I C", Qt::Key_I, Qt::Key_C, chartService, crudeOil},
        {"Alt+I G", Qt::Key_I, Qt::Key_G, chartService, gold},
        {"Alt+I I", Qt::Key_I, Qt::Key_I, ratesSite, rates},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        main.raise();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        main.ListView1->setFocus();

        QTest::keyClick(main.ListView1, c.menu, Qt::AltModifier);
        QWidget *menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, c.item);

        EXPECT_TRUE(waitUntil([&] { return requestsFor(c.server, c.target) == 1; }));
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// Back and Forward are vantreel-web's own keys: typed into its window, they walk the pages the
// main program's commands showed there. The pages may not be stored, so each step asks again.
TEST_F(BrowserWindows, BackAndForwardInTheViewerWalkThePagesTheCommandsShowed) {
    const auto page = [this](const QByteArray &target, const QByteArray &picture) {
        portal.addRoute(target, 200, "<html><body><img src=\"" + picture + "\"></body></html>",
                        {{"Content-Type", "text/html"}, {"Cache-Control", "no-store"}});
        portal.addRoute(picture, 200, "",
                        {{"Content-Type", "image/png"}, {"Cache-Control", "no-store"}});
    };
    page(usAnalysis, "/shown/us.png");
    page(europeAnalysis, "/shown/europe.png");
    makeForms();
    // A page counts as shown once its picture is asked for, which the engine does only after
    // the page took its place in the window's history.
    const auto shownTimes = [this](const QByteArray &picture, qsizetype times) {
        return waitUntil([&] { return requestsFor(portal, picture) == times; });
    };
    run->forms.Form1->Ei2->trigger();
    ASSERT_TRUE(shownTimes("/shown/us.png", 1));
    run->forms.Form1->Ei3->trigger();
    ASSERT_TRUE(shownTimes("/shown/europe.png", 1));
    const std::optional<test::XWindow> window =
        shownWindow(viewer().processId(), QStringLiteral("US Economic events"));
    ASSERT_TRUE(window.has_value());

    constexpr xcb_keysym_t left = 0xff51, right = 0xff53; // the arrow keys
    ASSERT_TRUE(test::typeWithAlt(window->id, left));
    EXPECT_TRUE(shownTimes("/shown/us.png", 2)) << "Alt+Left did not go back to the first page";
    EXPECT_EQ(requestsFor(portal, usAnalysis), 2);
    ASSERT_TRUE(test::typeWithAlt(window->id, right));
    EXPECT_TRUE(shownTimes("/shown/europe.png", 2)) << "Alt+Right did not go forward to the second";
    EXPECT_EQ(requestsFor(portal, europeAnalysis), 2);
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

TEST_F(BrowserWindows, KilledViewerLeavesTheMainWindowWorkingAndTheNextCommandStartsItAgain) {
    makeForms();
    run->forms.Form1->Ec2->trigger();
    ASSERT_TRUE(waitUntil([&] { return requestsFor(newsSite, briefing) == 1; }));
    const qint64 killed = viewer().processId();
    ASSERT_TRUE(waitUntil(
        [&] { return shownWindow(killed, QStringLiteral("US Economic events")).has_value(); }));

    ASSERT_EQ(kill(static_cast<pid_t>(killed), SIGKILL), 0);

    EXPECT_TRUE(waitUntil([&] { return viewer().processId() == 0; }));
    EXPECT_TRUE(reported.isEmpty()) << "no command waited: " << reported.join('\n').toStdString();
    run->forms.Form1->Ec1->trigger(); // the main window's own commands go on
    EXPECT_EQ(reported.size(), 1);
    reported.clear();

    run->forms.Form1->Ec2->trigger();
    EXPECT_TRUE(waitUntil([&] { return requestsFor(newsSite, briefing) == 2; }));
    EXPECT_NE(viewer().processId(), killed);
    EXPECT_TRUE(waitUntil([&] {
        return shownWindow(viewer().processId(), QStringLiteral("US Economic events")).has_value();
    }));
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// A viewer that does not answer, cannot be run, or ends: the command's error, over the main
// window, while the main window goes on; the next command tries again.
TEST_F(BrowserWindows, ViewerThatFailsIsReportedAndTriedAgainByTheNextCommand) {
    const struct {
        const char *name;
        QByteArray script; // empty: no program at all
        QString reason;
        qint64 withinMs;
    } cases[] = {
        {"never answers", "exec sleep 60", "it did not answer within 5 seconds",
         WebViewer::answerTimeout.count() + 500},
        {"connects and never answers",
         "exec python3 -c 'import socket,sys,time; s=socket.socket(socket.AF_UNIX); "
         "s.connect(sys.argv[2]); time.sleep(60)' \"$@\"",
         "it did not answer within 5 seconds", WebViewer::answerTimeout.count() + 500},
        {"ends", "exit 3", "it ended with exit code 3", 2000},
        {"cannot be run", "", "execvp: No such file or directory", 2000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString program = c.script.isEmpty() ? folder.filePath(QStringLiteral("missing"))
                                                   : viewerScript(c.script);
        makeForms(program);
        recorded.clear();
        const test::RecordedErrors &errors = recorded;
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            const LoopWatch loop;
            QElapsedTimer clock;
            clock.start();

            run->forms.Form1->Ec2->trigger();

            ASSERT_TRUE(waitUntil([&] { return errors.messages.size() == attempt + 1; }, 10'000));
            EXPECT_LE(clock.elapsed(), c.withinMs);
            EXPECT_LT(loop.longestStallMs(), 1000);
            EXPECT_EQ(errors.messages.last().toStdString(),
                      ("The web page viewer cannot be started: " + c.reason + ".").toStdString());
            EXPECT_EQ(errors.details.last().toStdString(), program.toStdString());
            EXPECT_EQ(errors.windows.last(), run->forms.Form1.get());
            EXPECT_EQ(viewer().processId(), 0);
        }
        run.reset();
    }
}

// The socket is in the user's runtime folder, closed to others, named after the user and the
// main program; it takes no second connection.
TEST_F(BrowserWindows, ViewerSocketIsThisUsersAndThisProgramsOwn) {
    makeForms();
    viewer().warm();
    ASSERT_TRUE(waitUntil([&] { return viewer().isConnected(); }));
    const QString path = viewerSocketPath(QCoreApplication::applicationPid());
    const QFileInfo socketFolder(QFileInfo(path).path());
    EXPECT_EQ(socketFolder.ownerId(), geteuid());
    EXPECT_EQ(socketFolder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(path.endsWith(
        QStringLiteral("-%1-%2").arg(geteuid()).arg(QCoreApplication::applicationPid())));
    QLocalSocket intruder;
    intruder.connectToServer(path);
    EXPECT_FALSE(intruder.waitForConnected(1000));

    // A second main program, the real one, gets a viewer and a socket of its own; once it is
    // killed, its viewer ends by itself.
    // Its settings are the defaults: it starts its viewer once its window is up.
    QProcess second;
    startProgram(second, folder.path());
    ASSERT_TRUE(second.waitForStarted());
    qint64 secondViewer = 0;
    ASSERT_TRUE(waitUntil([&] { return (secondViewer = viewerOf(second.processId())) != 0; }));
    EXPECT_NE(secondViewer, viewer().processId());
    EXPECT_NE(viewerSocketPath(second.processId()), path);
    ASSERT_EQ(kill(static_cast<pid_t>(second.processId()), SIGKILL), 0);
    second.waitForFinished();
    EXPECT_TRUE(waitUntil([&] { return !processRuns(secondViewer); }, 5000));
    EXPECT_TRUE(viewer().isConnected()) << "the first program's viewer went with the second";
}

// The main program writes the browser windows' places, as vantreel-web gives them when it
// ends, and the next vantreel-web opens them there.
TEST_F(BrowserWindows, BrowserWindowsComeBackWhereTheyWereLeft) {
    const QRect place(120, 140, 700, 400);
    const QString events = QStringLiteral("US Economic events");
    QFile::remove(SettingsFile::defaultPath());
    makeForms();
    run->forms.Form1->Ec2->trigger();
    std::optional<test::XWindow> window;
    ASSERT_TRUE(waitUntil([&] {
        window = shownWindow(viewer().processId(), events);
        return window.has_value();
    }));
    // Once vantreel-web has placed and filled the window itself.
    ASSERT_TRUE(waitUntil([&] { return requestsFor(newsSite, briefing) == 1; }));
    QTest::qWait(500);
    test::placeWindow(window->id, place);
    ASSERT_TRUE(waitUntil([&] { return test::placeOf(window->id) == place; }));
    QTest::qWait(500); // for vantreel-web to hear of it
    ASSERT_EQ(test::placeOf(window->id), place);

    run->forms.Form1->close();
    run.reset();

    EXPECT_EQ(SettingsFile().value(RectSetting{"Windows/Form5"}), place);
    makeForms();
    run->forms.Form1->Ec2->trigger();
    ASSERT_TRUE(waitUntil([&] {
        window = shownWindow(viewer().processId(), events);
        return window.has_value();
    }));
    // The X server may map the window before it has taken its place.
    EXPECT_TRUE(waitUntil([&] { return test::placeOf(window->id) == place; }))
        << "the window stands at " << test::placeOf(window->id).x() << ","
        << test::placeOf(window->id).y();
    QFile::remove(SettingsFile::defaultPath());
}

// The program starts vantreel-web once its window is up, unless the setting says not to.
TEST_F(BrowserWindows, TheProgramStartsItsViewerAheadUnlessTheSettingSaysNo) {
    const struct {
        const char *name;
        QByteArray settings;
        bool ahead;
    } cases[] = {
        {"no settings", "", true},
        {"on", "[WebViewer]\nstartAhead=true\n", true},
        {"off", "[WebViewer]\nstartAhead=false\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir config;
        QDir(config.path()).mkpath(QStringLiteral("Vantreel"));
        QFile file(config.filePath(QStringLiteral("Vantreel/Vantreel.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.settings);
        file.close();
        QProcess program;
        startProgram(program, config.path());
        ASSERT_TRUE(program.waitForStarted());
        // Its main window shows.
        ASSERT_TRUE(waitUntil([&] {
            return shownWindow(program.processId(), QStringLiteral("Vantreel  ")).has_value();
        }));

        const bool started = waitUntil([&] { return viewerOf(program.processId()) != 0; }, 3000);

        EXPECT_EQ(started, c.ahead);
        program.terminate();
        EXPECT_TRUE(program.waitForFinished());
    }
}

TEST_F(BrowserWindows, ClosingTheMainWindowEndsTheViewer) {
    makeForms();
    viewer().warm();
    ASSERT_TRUE(waitUntil([&] { return viewer().isConnected(); }));
    const qint64 running = viewer().processId();
    ASSERT_TRUE(processRuns(running));

    run.reset();

    EXPECT_FALSE(processRuns(running));
}

// The engine's start-up report (its GL set-up and switches, twenty lines) is Qt's own note
// for debugging; the trader's terminal gets it only when the logging rules ask for it.
TEST(ViewerOutput, EngineStartUpLeavesTheTerminalQuiet) {
    const QTemporaryDir folder;
    QLocalServer server;
    ASSERT_TRUE(server.listen(folder.filePath(QStringLiteral("viewer"))));
    QProcess viewer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       folder.filePath(QStringLiteral("config")));
    viewer.setProcessEnvironment(environment);
    viewer.start(WebViewer::defaultProgram(), {QStringLiteral("--socket"), server.fullServerName(),
                                               QStringLiteral("--prepare")});
    ASSERT_TRUE(server.waitForNewConnection(test::pageTimeoutMs));
    QLocalSocket *connection = server.nextPendingConnection();
    // Answered once the windows and their engine are made.
    connection->write(encodeMessage(ViewerMessage(ViewerMessage::Kind::Close)));
    ASSERT_TRUE(waitUntil([&] { return connection->canReadLine(); }));
    EXPECT_TRUE(connection->readLine().startsWith("closed "));
    ASSERT_TRUE(viewer.waitForFinished(test::pageTimeoutMs));

    EXPECT_EQ(viewer.exitCode(), 0);
    const QString output = QString::fromLocal8Bit(viewer.readAllStandardError());
    EXPECT_FALSE(output.contains(QStringLiteral("qt.webenginecontext"))) << output.toStdString();
}

} // namespace
} // namespace vantreel
