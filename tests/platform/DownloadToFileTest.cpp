/*
 * Runs DownloadToFile() against servers on the loopback interface, local files and built-in
 * resources, and checks the outcome, the reason and what is left on disk. The call returns only
 * when the download has ended, but it turns an event loop meanwhile, and tests use that loop
 * through duringDownload() to act in the middle of a download. The base fixture supplies a target
 * with known content and a plain HTTP server; one derived fixture adds a window with the download
 * indicator, another an HTTPS server. StreamingServer runs on a thread of its own, because its
 * test blocks the main thread on purpose.
 */
#include "platform/DownloadToFile.h"

#include "platform/DownloadIndicator.h"
#include "platform/Services.h"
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
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vantreel {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;

const QByteArray previousContent = "previous content\r\n";

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a file that does
// not open is reported and then reads as empty.
QByteArray readAll(const QString &fileName) {
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

// Opening for writing empties an existing file, and the content is flushed when the QFile is
// destroyed on return. A failed ASSERT leaves only this function, not the test that called it.
void writeFile(const QString &fileName, const QByteArray &content) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    file.write(content);
}

// A URL on which nothing listens: a port the system handed out and took back.
QString refusedUrl() {
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
    // The port has to be read while the probe still listens; the probe closes when it is destroyed
    // on return.
    return QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(probe.serverPort());
}

// Runs action on the next turn of the event loop, that is inside the download's own loop.
void duringDownload(std::function<void()> action) {
    // The timer can fire only once an event loop runs, and a test that calls this goes straight on
    // to DownloadToFile(). Actions may capture the test's locals by reference, since the test is
    // still inside that call when they run.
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

    // Hidden files are listed too, because a temporary file may have a name that begins with a
    // dot.
    void expectTargetUnchanged() {
        EXPECT_EQ(readAll(target), previousContent);
        EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), QStringList{"target.bin"});
    }

    Services services{Settings{}};
    QTemporaryDir tempDir;
    // dir is built from tempDir and target from dir, so the three must stay declared in this
    // order.
    QDir dir{tempDir.path()};
    // A folder apart from the target's, so that source files do not show up in the listing that
    // expectTargetUnchanged() compares.
    QTemporaryDir sources;
    QString target = dir.filePath("target.bin");
    LocalHttpServer server;
};

// The URL comes from a function because it depends on the running server's port and on the
// fixture's folder, neither of which is known when the table is built.
struct OutcomeCase {
    const char *name;
    // Sets up the server or a source file (in the folder given) and returns the URL.
    std::function<QString(LocalHttpServer &, const QDir &)> prepare;
    QString reason;     // why it fails, empty for a success
    QByteArray content; // the target's content on success
};

constexpr char binaryBytes[] = "<rss>\0\x01\xff\r\n\xe8\xed</rss>";
// The length is given because a NUL follows the first five bytes, where a plain C string would
// end. The 1 taken off is the literal's own terminating NUL.
const QByteArray binaryBody(binaryBytes, sizeof binaryBytes - 1);

const OutcomeCase outcomeCases[] = {
    {"ok",
     [](LocalHttpServer &s, const QDir &) {
         s.addRoute("/feed.xml?lang=en", 200, binaryBody);
         return s.url("/feed.xml?lang=en");
     },
     {},
     binaryBody},
    {"redirect chain",
     [](LocalHttpServer &s, const QDir &) {
         // The path is /old, /moved, /new. The first location is a whole URL; the second has to be
         // resolved against the address that sent it.
         s.addRedirect("/old", s.url("/moved"), 301);
         s.addRedirect("/moved", "/new"); // relative location
         s.addRoute("/new", 200, "new body");
         return s.url("/old");
     },
     {},
     "new body"},
    {"file url",
     [](LocalHttpServer &, const QDir &d) {
         writeFile(d.filePath("source.bin"), binaryBody);
         return QUrl::fromLocalFile(d.filePath("source.bin")).toString();
     },
     {},
     binaryBody},
    {"empty file url is copied as it is",
     [](LocalHttpServer &, const QDir &d) {
         // An empty local file is a success and leaves an empty target, while an HTTP answer
         // without a body, in the next two cases, is a failure.
         writeFile(d.filePath("empty.bin"), {});
         return QUrl::fromLocalFile(d.filePath("empty.bin")).toString();
     },
     {},
     {}},
    {"200 without a body",
     [](LocalHttpServer &s, const QDir &) {
         s.addRoute("/empty", 200, {});
         return s.url("/empty");
     },
     "Empty answer (HTTP 200 OK)",
     {}},
    {"204 No Content",
     [](LocalHttpServer &s, const QDir &) {
         s.addRoute("/none", 204, {});
         return s.url("/none");
     },
     "Empty answer (HTTP 204 No Content)",
     {}},
    {"not found",
     [](LocalHttpServer &s, const QDir &) { return s.url("/missing"); },
     "HTTP 404 Not Found",
     {}},
    {"server error",
     [](LocalHttpServer &s, const QDir &) {
         s.addRoute("/feed.xml", 500, "<html>oops</html>");
         return s.url("/feed.xml");
     },
     "HTTP 500 Internal Server Error",
     {}},
    {"redirect without location",
     [](LocalHttpServer &s, const QDir &) {
         // A redirect status that names no location is reported like an HTTP error, and its body
         // is not saved.
         s.addRoute("/feed.xml", 302, "nowhere");
         return s.url("/feed.xml");
     },
     "HTTP 302 Found",
     {}},
    {"redirect loop",
     [](LocalHttpServer &s, const QDir &) {
         // The two addresses point at each other, so only a bound on the number of redirects ends
         // the chain.
         s.addRedirect("/a", "/b");
         s.addRedirect("/b", "/a");
         return s.url("/a");
     },
     "Too many redirects",
     {}},
    {"refused",
     [](LocalHttpServer &, const QDir &) { return refusedUrl(); },
     "Connection refused",
     {}},
    {"unsupported scheme",
     [](LocalHttpServer &s, const QDir &) {
         // The same host, port and path would answer over http, so the scheme alone makes this
         // case fail.
         s.addRoute("/feed.xml", 200, "body");
         return QString(s.url("/feed.xml")).replace("http:", "ftp:");
     },
     "Not a supported address",
     {}},
    {"no scheme",
     [](LocalHttpServer &, const QDir &) { return QString("feed.xml"); },
     "Not a supported address",
     {}},
};

TEST_F(DownloadToFileTest, ReplacesTargetOnlyOnSuccessAndSaysWhyNot) {
    for (const OutcomeCase &c : outcomeCases) {
        SCOPED_TRACE(c.name);
        // An earlier success has replaced the target, so the known content is put back before each
        // case.
        writeFile(target, previousContent);
        const QString url = c.prepare(server, QDir(sources.path()));

        const DownloadResult result = DownloadToFile(services, url, target, noDownloadSizeLimit);

        // Compared as std::string so that a mismatch is printed as readable text.
        EXPECT_EQ(result.reason.toStdString(), c.reason.toStdString());
        if (c.reason.isEmpty()) {
            EXPECT_EQ(result.outcome, DownloadOutcome::Succeeded);
            EXPECT_EQ(readAll(target), c.content);
            // A success must not leave a temporary file beside the target either.
            EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), QStringList{"target.bin"});
        } else {
            EXPECT_EQ(result.outcome, DownloadOutcome::Failed);
            expectTargetUnchanged();
        }
    }
}

// The program's own resources (here the sample site's): the query plays no part in finding one.
TEST_F(DownloadToFileTest, ReadsTheProgramsResources) {
    writeFile(target, previousContent);
    EXPECT_TRUE(
        DownloadToFile(services, "qrc:/sample-site/news/index2.php?option=com_rss", target));
    const QByteArray resource = readAll(":/sample-site/news/index2.php");
    // Without this, a resource missing from the program would read as empty and could match an
    // empty target.
    EXPECT_FALSE(resource.isEmpty());
    EXPECT_EQ(readAll(target), resource);

    writeFile(target, previousContent);
    EXPECT_FALSE(DownloadToFile(services, "qrc:/sample-site/absent.xml", target));
    expectTargetUnchanged();
}

TEST_F(DownloadToFileTest, TheBooleanFormSaysWhetherItSucceeded) {
    server.addRoute("/feed.xml", 200, "body");
    server.addRoute("/none", 204, {});
    EXPECT_TRUE(DownloadToFile(services, server.url("/feed.xml"), target));
    EXPECT_EQ(readAll(target), "body");
    writeFile(target, previousContent);
    EXPECT_FALSE(DownloadToFile(services, server.url("/none"), target));
    EXPECT_FALSE(DownloadToFile(services, server.url("/missing"), target));
    // One check covers both failures: had either changed the target, the difference would still be
    // there.
    expectTargetUnchanged();
}

TEST_F(DownloadToFileTest, MissingLocalFileFailsWithTheSystemsReason) {
    const QString url = QUrl::fromLocalFile(QDir(sources.path()).filePath("absent.xml")).toString();
    const DownloadResult result = DownloadToFile(services, url, target, noDownloadSizeLimit);
    EXPECT_EQ(result.outcome, DownloadOutcome::Failed);
    // The wording is the system's, so only the file name in it is checked.
    EXPECT_TRUE(result.reason.contains("absent.xml")) << result.reason.toStdString();
    expectTargetUnchanged();
}

// A file: address that names no regular file fails at once, before anything is read: a named
// pipe would block the command until a writer came, a device could give bytes for ever.
TEST_F(DownloadToFileTest, LocalAddressOfNoRegularFileFailsAtOnceWithTheReason) {
    const QString pipe = QDir(sources.path()).filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A link is judged by what it leads to: the reason expected for it is the pipe's.
    const QString link = QDir(sources.path()).filePath("link-to-pipe");
    ASSERT_TRUE(QFile::link(pipe, link));
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {pipe, "Not a regular file but a named pipe"},
        {link, "Not a regular file but a named pipe"},
        {"/dev/zero", "Not a regular file but a device"},
        {"/dev/null", "Not a regular file but a device"},
        {sources.path(), "Not a regular file but a folder"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const DownloadResult result = DownloadToFile(
            services, QUrl::fromLocalFile(c.path).toString(), target, noDownloadSizeLimit);
        EXPECT_EQ(result.outcome, DownloadOutcome::Failed);
        EXPECT_EQ(result.reason.toStdString(), c.reason.toStdString());
        expectTargetUnchanged();
    }
}

// Qt stops an answer whose compressed body unpacks to very much more than it is.
TEST_F(DownloadToFileTest, AnswerThatQtsDecompressionGuardStopsIsCompressedTooLarge) {
    // Qt's own compression is zlib's, which an answer names "deflate", behind a length.
    const QByteArray packed = qCompress(QByteArray(64 * 1024 * 1024, '\0'), 9).mid(4);
    // The 64 MiB of zeros shrink to roughly a thousandth of their size, which is the kind of ratio
    // the guard stops.
    server.addRoute("/bomb.xml", 200, packed, {{"Content-Encoding", "deflate"}});

    // Called without a size limit, so that the limit cannot be what ends this download.
    const DownloadResult result =
        DownloadToFile(services, server.url("/bomb.xml"), target, noDownloadSizeLimit);

    EXPECT_EQ(result.outcome, DownloadOutcome::Failed);
    EXPECT_EQ(result.reason.toStdString(), "Compressed answer too large");
    expectTargetUnchanged();
}

TEST_F(DownloadToFileTest, StallEndsTheDownload) {
    // The expected reason, "No data for 0.3 s", is built from this value, so the two must change
    // together.
    services.setDownloadStallTimeout(300ms);
    server.addStall("/half", QByteArray(5000, 'x'));
    server.addSilence("/silent");
    // One address stalls after part of the body, the other sends nothing at all; the same timeout
    // has to end both, and the part that did arrive must not reach the target.
    for (const QByteArray path : {"/half", "/silent"}) {
        SCOPED_TRACE(path.constData());
        const DownloadResult result =
            DownloadToFile(services, server.url(path), target, noDownloadSizeLimit);
        EXPECT_EQ(result.outcome, DownloadOutcome::Failed);
        EXPECT_EQ(result.reason.toStdString(), "No data for 0.3 s");
        expectTargetUnchanged();
    }
}

TEST_F(DownloadToFileTest, BodyAnnouncedOverTheLimitFailsAsTooLarge) {
    // The limit itself is still allowed: 65536 bytes succeed and 65537 fail. The reason gives it
    // in units of 1024, so 65536 becomes 64 KB.
    constexpr qint64 limit = 64 * 1024;
    server.addRoute("/at-limit", 200, QByteArray(limit, 'x'));
    server.addRoute("/over", 200, QByteArray(limit + 1, 'x'));
    const QString bigFile = QDir(sources.path()).filePath("big.bin");
    // The limit holds for a file: address just as for an HTTP answer.
    writeFile(bigFile, QByteArray(limit + 1, 'x'));

    EXPECT_TRUE(DownloadToFile(services, server.url("/at-limit"), target, limit).succeeded());
    EXPECT_EQ(readAll(target).size(), limit);

    // The download at the limit succeeded and replaced the target, so the old content is put back
    // before the failures.
    writeFile(target, previousContent);
    for (const QString &url : {server.url("/over"), QUrl::fromLocalFile(bigFile).toString()}) {
        SCOPED_TRACE(url.toStdString());
        const DownloadResult result = DownloadToFile(services, url, target, limit);
        EXPECT_EQ(result.outcome, DownloadOutcome::Failed);
        EXPECT_EQ(result.reason.toStdString(), "Too large (over 64 KB)");
        expectTargetUnchanged();
    }
}

// An HTTP server on a thread of its own that answers one request with a body of no announced
// length, sent as fast as the client takes it, so it goes on sending while the test's thread
// is busy.
class StreamingServer {
public:
    explicit StreamingServer(qint64 size) : bodySize(size) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one at bind(). getsockname() then
        // writes the chosen port back into the same structure, in network byte order.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto *any = reinterpret_cast<sockaddr *>(&address);
        if (::bind(listener, any, length) != 0 || ::listen(listener, 1) != 0 ||
            ::getsockname(listener, any, &length) != 0)
            throw std::runtime_error("StreamingServer cannot listen");
        port = ntohs(address.sin_port);
        // Started last, since serve() uses the listening socket. A throw before this point also
        // leaves no joinable thread behind, whose destruction would end the program.
        thread = std::thread([this] { serve(); });
    }
    // The thread may be blocked in accept(), recv() or send(), and shutting the sockets down makes
    // those calls return. The flag is set before that, so that the send loop finds it on waking.
    // The listener is closed only after the join, because until then the thread may still be using
    // its number.
    ~StreamingServer() {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        if (const int client = clientSocket.load(); client >= 0)
            ::shutdown(client, SHUT_RDWR);
        thread.join();
        ::close(listener);
    }
    StreamingServer(const StreamingServer &) = delete;
    StreamingServer &operator=(const StreamingServer &) = delete;

    [[nodiscard]] QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/big.bin").arg(port);
    }

    // Waits until the client stops taking data (nothing more sent for a while) or has it all,
    // and returns how much it has taken.
    [[nodiscard]] qint64 sentOnceTheClientStopsTaking() const {
        // Starts at -1 so that the first comparison with 0 bytes sent differs and at least one
        // pause follows. The loop ends when two readings 300 ms apart agree or the whole body is
        // out. It blocks the calling thread, which is what its test wants.
        qint64 before = -1;
        while (sent != before && sent < bodySize) {
            before = sent;
            std::this_thread::sleep_for(300ms);
        }
        return sent;
    }

private:
    // Serves a single client and then returns; a listener shut down while it waits makes accept()
    // fail and ends it early.
    void serve() {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0)
            return;
        clientSocket = client;
        QByteArray request;
        char buffer[4096];
        // The blank line ends the request's headers, and a download's request has no body after
        // it.
        while (!request.contains("\r\n\r\n")) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, got);
        }
        // No Content-Length is sent, so the body ends where the connection closes and the client
        // cannot tell from the headers that it will pass the limit.
        const QByteArray head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        ::send(client, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        const QByteArray chunk(64 * 1024, 'x');
        // send() blocks while the socket buffers are full, so the count stands still once the
        // client stops reading.
        while (!stopping && sent < bodySize) {
            // MSG_NOSIGNAL turns a write to a client that has gone into an error return. Without
            // it, the client's stop at the limit would raise SIGPIPE and could end the whole test
            // program.
            const ssize_t put =
                ::send(client, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
            if (put <= 0)
                break;
            // Counts what the system accepted, which may be less than a chunk and includes bytes
            // still waiting in socket buffers.
            sent += put;
        }
        // Cleared before the close, after which the system may give the same number to another
        // socket.
        clientSocket = -1;
        ::close(client);
    }

    qint64 bodySize;
    int listener = -1;
    quint16 port = 0;
    // The atomics are shared by the two threads: the server's writes clientSocket and sent, the
    // test's writes stopping.
    std::atomic<int> clientSocket{-1};
    std::atomic<bool> stopping{false};
    std::atomic<qint64> sent{0};
    std::thread thread;
};

TEST_F(DownloadToFileTest, BodyOfNoAnnouncedLengthIsNeverHeldWholeAndStopsAtTheLimit) {
    constexpr qint64 bodySize = 256 * 1024 * 1024;
    constexpr qint64 limit = 8 * 1024 * 1024;
    StreamingServer streaming(bodySize);
    // While this thread does not read, the network may take no more from the server than a
    // bounded buffer and the system's socket buffers (a few MB, tens at most) hold.
    qint64 takenWhileNotReading = -1;
    // This keeps the main thread, and with it the download's event loop, busy until the server can
    // send no more.
    duringDownload([&] { takenWhileNotReading = streaming.sentOnceTheClientStopsTaking(); });

    const DownloadResult result = DownloadToFile(services, streaming.url(), target, limit);

    // The bound is 64 MiB of the 256 MiB: above what the buffers hold, yet far below a body that
    // was read ahead without bound.
    EXPECT_LT(takenWhileNotReading, bodySize / 4);
    EXPECT_EQ(result.outcome, DownloadOutcome::Failed);
    EXPECT_EQ(result.reason.toStdString(), "Too large (over 8 MB)");
    expectTargetUnchanged();
}

// A file that cannot be written fails as the file's failure, not the connection's, naming the
// file and the system's reason.
TEST_F(DownloadToFileTest, UnwritableTargetFailsWithTheFileAndTheSystemsReason) {
    // The server's answer is a good one, so the file alone can make these downloads fail.
    server.addRoute("/feed.xml", 200, "body");
    const QString blocked = dir.filePath("blocked");
    ASSERT_TRUE(dir.mkdir("blocked")); // a directory where the file should go
    const QString inMissingFolder = dir.filePath("no-such-folder/feed.xml");
    // The two cases fail at different steps: the missing folder when the file is created, the
    // blocked name when it is written.
    const struct {
        QString fileName;
        QString reason;
    } cases[] = {
        {blocked, "Cannot write file " + blocked + ": Is a directory"},
        {inMissingFolder, "Cannot create file " + inMissingFolder + ": No such file or directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        const DownloadResult result =
            DownloadToFile(services, server.url("/feed.xml"), c.fileName, noDownloadSizeLimit);
        EXPECT_EQ(result.outcome, DownloadOutcome::FileFailed);
        EXPECT_EQ(result.reason.toStdString(), c.reason.toStdString());
    }
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_FALSE(QFileInfo::exists(inMissingFolder));
    // The filter leaves out folders, so "blocked" is not listed and a leftover temporary file
    // would be.
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), QStringList{"target.bin"});
}

// A main window with the indicator in its status bar and a few controls the user might
// reach for during a download.
class DownloadWindowTest : public DownloadToFileTest {
protected:
    void SetUp() override {
        DownloadToFileTest::SetUp();
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        // The layout and the central widget hand the line edit and the button over to the window,
        // which deletes them with itself.
        layout->addWidget(edit);
        layout->addWidget(button);
        window.setCentralWidget(central);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        // A shortcut works only for an action that belongs to a widget; this one has no menu or
        // toolbar.
        window.addAction(action);
        QObject::connect(action, &QAction::triggered, [this] { ++triggers; });
        // Shown before any download, so that a test can check that the message is back afterwards.
        window.statusBar()->showMessage("status text");
        indicator = installDownloadIndicator(services, window.statusBar());
        window.show();
        window.activateWindow();
        // Shortcuts and keyboard focus need an active window, so the test cannot go on without
        // one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();

        // Only the test's own doing may end a download here; should that fail, the watchdog
        // does, through a route that the input blocking does not see.
        services.setDownloadStallTimeout(1h);
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the download had to be ended by the watchdog";
            // click() calls the button directly, with no mouse event that could be swallowed.
            indicator->cancelButton()->click();
        });
        watchdog.start(20'000);
    }

    // Declared before action, which takes it as parent. Being a member of the derived class, it is
    // also destroyed before the services that the indicator was installed with.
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
    // The Cancel click comes last because it ends the download. Results are stored in locals and
    // checked after the call has returned.
    duringDownload([&] {
        shownDuring = indicator->isVisible();
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(edit, "typed");
        QTest::keyClick(edit, Qt::Key_Q, Qt::ControlModifier);
        // The close has to be refused during the download; stillOpen records that the window
        // stayed visible.
        window.close();
        stillOpen = window.isVisible();
        QTest::mouseClick(indicator->cancelButton(), Qt::LeftButton);
    });

    EXPECT_EQ(DownloadToFile(services, server.url("/slow"), target, noDownloadSizeLimit).outcome,
              DownloadOutcome::Cancelled);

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
    // Exactly one click and one trigger show that the input during the download was dropped, not
    // held back and delivered later.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(edit->text(), "typed");
}

TEST_F(DownloadWindowTest, EscapeAborts) {
    server.addSilence("/silent");
    // The key goes to the line edit that has the focus, so Escape must work without the indicator
    // being the one addressed.
    duringDownload([&] { QTest::keyClick(edit, Qt::Key_Escape); });

    EXPECT_EQ(DownloadToFile(services, server.url("/silent"), target, noDownloadSizeLimit).outcome,
              DownloadOutcome::Cancelled);
    expectTargetUnchanged();
}

TEST_F(DownloadWindowTest, IndicatorShowsBusyThenPercentage) {
    // Half of the announced length arrives, then the server stalls.
    server.addSilence("/silent");
    server.addStall("/half", QByteArray(1'000'000, 'x'));
    bool busyBeforeHeaders = false;
    duringDownload([&] {
        // A progress bar whose minimum and maximum are both 0 is drawn by Qt as busy.
        busyBeforeHeaders = indicator->progressBar()->maximum() == 0;
        indicator->cancelButton()->click();
    });
    EXPECT_FALSE(DownloadToFile(services, server.url("/silent"), target));
    EXPECT_TRUE(busyBeforeHeaders);

    int seenPercent = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A maximum of 100 means that the length is known and the bar counts in percent; half of
        // the length then gives 50.
        if (indicator->progressBar()->maximum() == 100 && indicator->progressBar()->value() == 50)
            seenPercent = 50;
        // The download is cancelled only once 50 was seen. If that never happens, the watchdog
        // ends it and the test fails.
        if (seenPercent == 50)
            indicator->cancelButton()->click();
    });
    poll.start(10);

    EXPECT_FALSE(DownloadToFile(services, server.url("/half"), target));
    EXPECT_EQ(seenPercent, 50);
    EXPECT_FALSE(indicator->isVisible());
}

TEST_F(DownloadWindowTest, WindowsRepaintDuringDownload) {
    server.addSilence("/silent");
    int paints = 0;
    class Counting : public QWidget {
    public:
        explicit Counting(int &count) : counted(count) {}

    protected:
        void paintEvent(QPaintEvent *) override { ++counted; }

    private:
        int &counted;
    };
    auto *counting = new Counting(paints);
    counting->setMinimumSize(20, 20);
    window.centralWidget()->layout()->addWidget(counting);
    // Lets the new widget's first paints happen now, so that they are not taken for repaints
    // during the download.
    QTest::qWait(50);

    int before = -1;
    duringDownload([&] {
        before = paints;
        // update() only schedules a paint for a later turn of the loop, so the count can rise only
        // if the download's loop delivers paint events.
        counting->update();
        // The pause leaves time for that paint before Escape ends the download.
        QTimer::singleShot(100, [&] { QTest::keyClick(edit, Qt::Key_Escape); });
    });
    EXPECT_FALSE(DownloadToFile(services, server.url("/silent"), target));
    EXPECT_GT(paints, before);
}

// HTTPS from a server whose self-signed certificate the test trusts.
class HttpsDownloadTest : public DownloadToFileTest {
protected:
    void SetUp() override {
        // A skip leaves SetUp() before https is created, but TearDown() still runs, which is why
        // it tests the pointer.
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "no TLS backend";
        DownloadToFileTest::SetUp();
        const QString fixtures = VANTREEL_FIXTURES "/platform/";
        const QSslConfiguration tls =
            test::tlsFromPem(fixtures + "localhost-cert.pem", fixtures + "localhost-key.pem");
        // The default configuration is shared by the whole process. It is saved before the change
        // and put back in TearDown(), so that later tests do not trust this certificate.
        savedDefault = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = savedDefault;
        // A self-signed certificate is its own issuer, so adding it as an authority is what lets
        // it verify.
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

// The two servers redirect to each other: going from http to https is followed, going from https
// to http ends the download.
TEST_F(HttpsDownloadTest, FollowsHttpsButNeverDowngradesToHttp) {
    https->addRoute("/secure.xml", 200, "secure body");
    https->addRedirect("/downgrade", server.url("/plain.xml"));
    server.addRoute("/plain.xml", 200, "plain body");
    server.addRedirect("/to-https", https->url("/secure.xml"));

    EXPECT_TRUE(DownloadToFile(services, server.url("/to-https"), target));
    EXPECT_EQ(readAll(target), "secure body");

    writeFile(target, previousContent);
    const DownloadResult downgrade =
        DownloadToFile(services, https->url("/downgrade"), target, noDownloadSizeLimit);
    EXPECT_EQ(downgrade.outcome, DownloadOutcome::Failed);
    EXPECT_EQ(downgrade.reason.toStdString(), "Redirect from https to http refused");
    expectTargetUnchanged();
    // The refusal has to come before the plain address is contacted, so the HTTP server's own
    // record of requests is searched for it.
    for (const test::HttpRequest &request : server.requests())
        EXPECT_NE(request.target, "/plain.xml");
}

} // namespace
} // namespace vantreel
