#include "platform/DownloadToFile.h"

#include "platform/DownloadIndicator.h"
#include "tests/support/LocalHttpServer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSslSocket>
#include <QStatusBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;

const QByteArray previousContent = "previous content\r\n";

QByteArray readAll(const QString &fileName) {
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

void writeFile(const QString &fileName, const QByteArray &content) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    file.write(content);
}

// A URL on which nothing listens: a port the system handed out and took back.
QString refusedUrl() {
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
    return QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(probe.serverPort());
}

// Runs action on the next turn of the event loop, that is inside the download's own loop.
void duringDownload(std::function<void()> action) {
    QTimer::singleShot(0, std::move(action));
}

// Every case starts with an existing target file, so each shows both what a success writes
// and that a failure leaves the old file alone (and no temporary file behind).
class DownloadToFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tempDir.isValid() && sources.isValid());
        writeFile(target, previousContent);
    }
    void TearDown() override { setDownloadStallTimeout(30s); }

    void expectTargetUnchanged() {
        EXPECT_EQ(readAll(target), previousContent);
        EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), QStringList{"target.bin"});
    }

    QTemporaryDir tempDir;
    QDir dir{tempDir.path()};
    QTemporaryDir sources;
    QString target = dir.filePath("target.bin");
    LocalHttpServer server;
};

struct OutcomeCase {
    const char *name;
    // Sets up the server or a source file (in the folder given) and returns the URL.
    std::function<QString(LocalHttpServer &, const QDir &)> prepare;
    bool expected;
    QByteArray content; // the target's content on success
};

constexpr char binaryBytes[] = "<rss>\0\x01\xff\r\n\xe8\xed</rss>";
const QByteArray binaryBody(binaryBytes, sizeof binaryBytes - 1);

const OutcomeCase outcomeCases[] = {
    {"ok",
     [](LocalHttpServer &s, const QDir &) {
         s.addRoute("/feed.xml?lang=en", 200, binaryBody);
         return s.url("/feed.xml?lang=en");
     },
     true, binaryBody},
    {"empty body",
     [](LocalHttpServer &s, const QDir &) {
         s.addRoute("/empty", 200, {});
         return s.url("/empty");
     },
     true,
     {}},
    {"redirect chain",
     [](LocalHttpServer &s, const QDir &) {
         s.addRedirect("/old", s.url("/moved"), 301);
         s.addRedirect("/moved", "/new"); // relative location
         s.addRoute("/new", 200, "new body");
         return s.url("/old");
     },
     true, "new body"},
    {"file url",
     [](LocalHttpServer &, const QDir &d) {
         writeFile(d.filePath("source.bin"), binaryBody);
         return QUrl::fromLocalFile(d.filePath("source.bin")).toString();
     },
     true, binaryBody},
    {"not found", [](LocalHttpServer &s, const QDir &) { return s.url("/missing"); }, false, {}},
    {"server error",
     [](LocalHttpServer &s, const QDir &) {
         s.addRoute("/feed.xml", 500, "<html>oops</html>");
         return s.url("/feed.xml");
     },
     false,
     {}},
    {"redirect without location",
     [](LocalHttpServer &s, const QDir &) {
         s.addRoute("/feed.xml", 302, "nowhere");
         return s.url("/feed.xml");
     },
     false,
     {}},
    {"redirect loop",
     [](LocalHttpServer &s, const QDir &) {
         s.addRedirect("/a", "/b");
         s.addRedirect("/b", "/a");
         return s.url("/a");
     },
     false,
     {}},
    {"refused", [](LocalHttpServer &, const QDir &) { return refusedUrl(); }, false, {}},
    {"missing file url",
     [](LocalHttpServer &, const QDir &d) {
         return QUrl::fromLocalFile(d.filePath("absent.xml")).toString();
     },
     false,
     {}},
    {"unsupported scheme",
     [](LocalHttpServer &s, const QDir &) {
         s.addRoute("/feed.xml", 200, "body");
         return QString(s.url("/feed.xml")).replace("http:", "ftp:");
     },
     false,
     {}},
    {"no scheme", [](LocalHttpServer &, const QDir &) { return QString("feed.xml"); }, false, {}},
};

TEST_F(DownloadToFileTest, ReplacesTargetOnlyOnSuccess) {
    for (const OutcomeCase &c : outcomeCases) {
        SCOPED_TRACE(c.name);
        writeFile(target, previousContent);
        const QString url = c.prepare(server, QDir(sources.path()));

        EXPECT_EQ(DownloadToFile(url, target), c.expected);

        if (c.expected) {
            EXPECT_EQ(readAll(target), c.content);
            EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), QStringList{"target.bin"});
        } else {
            expectTargetUnchanged();
        }
    }
}

// The program's own resources (here the sample site's): the query plays no part in finding one.
TEST_F(DownloadToFileTest, ReadsTheProgramsResources) {
    writeFile(target, previousContent);
    EXPECT_TRUE(DownloadToFile("qrc:/sample-site/news/index2.php?option=com_rss", target));
    const QByteArray resource = readAll(":/sample-site/news/index2.php");
    EXPECT_FALSE(resource.isEmpty());
    EXPECT_EQ(readAll(target), resource);

    writeFile(target, previousContent);
    EXPECT_FALSE(DownloadToFile("qrc:/sample-site/absent.xml", target));
    expectTargetUnchanged();
}

TEST_F(DownloadToFileTest, StallEndsTheDownload) {
    setDownloadStallTimeout(300ms);
    server.addStall("/half", QByteArray(5000, 'x'));
    server.addSilence("/silent");
    for (const QByteArray path : {"/half", "/silent"}) {
        SCOPED_TRACE(path.constData());
        EXPECT_FALSE(DownloadToFile(server.url(path), target));
        expectTargetUnchanged();
    }
}

TEST_F(DownloadToFileTest, UnwritableTargetFails) {
    server.addRoute("/feed.xml", 200, "body");
    const QString blocked = dir.filePath("blocked");
    ASSERT_TRUE(dir.mkdir("blocked")); // a directory where the file should go
    const QString inMissingFolder = dir.filePath("no-such-folder/feed.xml");

    EXPECT_FALSE(DownloadToFile(server.url("/feed.xml"), blocked));
    EXPECT_FALSE(DownloadToFile(server.url("/feed.xml"), inMissingFolder));

    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_FALSE(QFileInfo::exists(inMissingFolder));
}

// A main window with the indicator in its status bar and a few controls the user might
// reach for during a download.
class DownloadWindowTest : public DownloadToFileTest {
protected:
    void SetUp() override {
        DownloadToFileTest::SetUp();
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        layout->addWidget(edit);
        layout->addWidget(button);
        window.setCentralWidget(central);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        window.addAction(action);
        QObject::connect(action, &QAction::triggered, [this] { ++triggers; });
        window.statusBar()->showMessage("status text");
        indicator = installDownloadIndicator(window.statusBar());
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();

        // Only the test's own doing may end a download here; should that fail, the watchdog
        // does, through a route that the input blocking does not see.
        setDownloadStallTimeout(1h);
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the download had to be ended by the watchdog";
            indicator->cancelButton()->click();
        });
        watchdog.start(20'000);
    }

    QMainWindow window;
    QLineEdit *edit = new QLineEdit;
    QPushButton *button = new QPushButton("Other");
    QAction *action = new QAction("Quit", &window);
    DownloadIndicator *indicator = nullptr;
    int clicks = 0;
    int triggers = 0;
    QTimer watchdog;
};

TEST_F(DownloadWindowTest, CancelButtonAbortsWhileOtherInputIsSwallowed) {
    server.addStall("/slow", "partial");
    bool shownDuring = false;
    bool stillOpen = false;
    duringDownload([&] {
        shownDuring = indicator->isVisible();
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(edit, "typed");
        QTest::keyClick(edit, Qt::Key_Q, Qt::ControlModifier);
        window.close();
        stillOpen = window.isVisible();
        QTest::mouseClick(indicator->cancelButton(), Qt::LeftButton);
    });

    EXPECT_FALSE(DownloadToFile(server.url("/slow"), target));

    expectTargetUnchanged();
    EXPECT_TRUE(shownDuring);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_EQ(window.statusBar()->currentMessage(), "status text");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(triggers, 0);
    EXPECT_EQ(edit->text(), "");

    // Afterwards the same input reaches the program again.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClicks(edit, "typed");
    QTest::keyClick(edit, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(edit->text(), "typed");
}

TEST_F(DownloadWindowTest, EscapeAborts) {
    server.addSilence("/silent");
    duringDownload([&] { QTest::keyClick(edit, Qt::Key_Escape); });

    EXPECT_FALSE(DownloadToFile(server.url("/silent"), target));
    expectTargetUnchanged();
}

TEST_F(DownloadWindowTest, IndicatorShowsBusyThenPercentage) {
    // Half of the announced length arrives, then the server stalls.
    server.addSilence("/silent");
    server.addStall("/half", QByteArray(1'000'000, 'x'));
    bool busyBeforeHeaders = false;
    duringDownload([&] {
        busyBeforeHeaders = indicator->progressBar()->maximum() == 0;
        indicator->cancelButton()->click();
    });
    EXPECT_FALSE(DownloadToFile(server.url("/silent"), target));
    EXPECT_TRUE(busyBeforeHeaders);

    int seenPercent = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (indicator->progressBar()->maximum() == 100 && indicator->progressBar()->value() == 50)
            seenPercent = 50;
        if (seenPercent == 50)
            indicator->cancelButton()->click();
    });
    poll.start(10);

    EXPECT_FALSE(DownloadToFile(server.url("/half"), target));
    EXPECT_EQ(seenPercent, 50);
    EXPECT_FALSE(indicator->isVisible());
}

TEST_F(DownloadWindowTest, WindowsRepaintDuringDownload) {
    server.addSilence("/silent");
    int paints = 0;
    class Counting : public QWidget {
    public:
        explicit Counting(int &count) : count_(count) {}

    protected:
        void paintEvent(QPaintEvent *) override { ++count_; }

    private:
        int &count_;
    };
    auto *counting = new Counting(paints);
    counting->setMinimumSize(20, 20);
    window.centralWidget()->layout()->addWidget(counting);
    QTest::qWait(50);

    int before = -1;
    duringDownload([&] {
        before = paints;
        counting->update();
        QTimer::singleShot(100, [&] { QTest::keyClick(edit, Qt::Key_Escape); });
    });
    EXPECT_FALSE(DownloadToFile(server.url("/silent"), target));
    EXPECT_GT(paints, before);
}

// HTTPS from a server whose self-signed certificate the test trusts.
class HttpsDownloadTest : public DownloadToFileTest {
protected:
    void SetUp() override {
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "no TLS backend";
        DownloadToFileTest::SetUp();
        const QString fixtures = VANTREEL_FIXTURES "/platform/";
        const QSslConfiguration tls =
            test::tlsFromPem(fixtures + "localhost-cert.pem", fixtures + "localhost-key.pem");
        savedDefault = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = savedDefault;
        trusting.addCaCertificates(QList{tls.localCertificate()});
        QSslConfiguration::setDefaultConfiguration(trusting);
        https = std::make_unique<LocalHttpServer>(tls);
    }
    void TearDown() override {
        if (https)
            QSslConfiguration::setDefaultConfiguration(savedDefault);
        DownloadToFileTest::TearDown();
    }

    QSslConfiguration savedDefault;
    std::unique_ptr<LocalHttpServer> https;
};

TEST_F(HttpsDownloadTest, FollowsHttpsButNeverDowngradesToHttp) {
    https->addRoute("/secure.xml", 200, "secure body");
    https->addRedirect("/downgrade", server.url("/plain.xml"));
    server.addRoute("/plain.xml", 200, "plain body");
    server.addRedirect("/to-https", https->url("/secure.xml"));

    EXPECT_TRUE(DownloadToFile(server.url("/to-https"), target));
    EXPECT_EQ(readAll(target), "secure body");

    writeFile(target, previousContent);
    EXPECT_FALSE(DownloadToFile(https->url("/downgrade"), target));
    expectTargetUnchanged();
    for (const test::HttpRequest &request : server.requests())
        EXPECT_NE(request.target, "/plain.xml");
}

} // namespace
} // namespace vantreel
