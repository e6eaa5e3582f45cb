#include "platform/OpenInBrowser.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// Every call of the fake launcher leaves one record: its arguments, each ended by a NUL.
const char fakeLauncher[] = R"(#!/bin/sh
calls="$(dirname "$0")/calls"
mkdir -p "$calls"
printf '%s\0' "$@" > "$calls/.$$" && mv "$calls/.$$" "$calls/$$"
)";

// Puts a fake xdg-open first on the PATH for the time of a test.
class OpenInBrowserTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        QFile script(bin.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(fakeLauncher);
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        script.close();
        setPath(bin.path() + ':' + savedPath);
    }
    void TearDown() override { setPath(savedPath); }

    static void setPath(const QString &path) { qputenv("PATH", path.toLocal8Bit()); }

    [[nodiscard]] QStringList records() const {
        return QDir(bin.filePath("calls")).entryList(QDir::Files);
    }

    // The arguments of the one launcher call, once it has happened.
    [[nodiscard]] QList<QByteArray> awaitArguments() const {
        QDeadlineTimer deadline(10'000);
        while (records().isEmpty() && !deadline.hasExpired())
            QTest::qWait(10);
        const QStringList calls = records();
        if (calls.size() != 1) {
            ADD_FAILURE() << "launcher calls: " << calls.size();
            return {};
        }
        QFile record(bin.filePath("calls/" + calls.first()));
        EXPECT_TRUE(record.open(QIODevice::ReadOnly));
        QList<QByteArray> arguments = record.readAll().split('\0');
        arguments.removeLast(); // after the last terminator
        return arguments;
    }

    QString savedPath = qEnvironmentVariable("PATH");
    QTemporaryDir bin;
};

TEST_F(OpenInBrowserTest, UrlArrivesAsOneArgument) {
    const char *urls[] = {
        "https://news.example/feed?id=1&lang=en",
        R"(https://news.example/a b "quoted" c?q="x y")",
        "http://news.example/;echo $HOME `id` & x | y > z",
        "mailto:desk@news.example?subject=Rate decision",
        "http://news.example/Zpr\xc3\xa1vy",
    };
    for (const char *url : urls) {
        SCOPED_TRACE(url);
        QDir(bin.filePath("calls")).removeRecursively();

        EXPECT_TRUE(OpenInBrowser(QString::fromUtf8(url)));

        EXPECT_EQ(awaitArguments(), QList<QByteArray>{url});
    }
}

TEST_F(OpenInBrowserTest, OptionLikeUrlIsRefused) {
    for (const char *url : {"-", "--help", "-e http://news.example/"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(OpenInBrowser(url));
    }
    // A later call is the only one the launcher has seen.
    EXPECT_TRUE(OpenInBrowser("http://news.example/"));
    EXPECT_EQ(awaitArguments(), QList<QByteArray>{"http://news.example/"});
}

TEST_F(OpenInBrowserTest, NoLauncherOnPathGivesFalse) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    setPath(empty.path());

    EXPECT_FALSE(OpenInBrowser("http://news.example/"));

    setPath(savedPath);
    EXPECT_TRUE(records().isEmpty());
}

} // namespace
} // namespace vantreel
