/*
 * Checks which texts OpenInBrowser accepts as links and what the program it starts is given. The
 * launcher tests put a fake xdg-open on the PATH, call OpenInBrowser and compare the calls the
 * fake recorded with a full expected list, so an extra call or a split argument fails too. The
 * checks isWebLink and browserLinkOf are covered by tables that start no program. Reports of a
 * failing launcher come back later through the event loop, so those tests have to wait for them.
 */
#include "platform/OpenInBrowser.h"

#include "tests/support/FakeLauncher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// A fake xdg-open first on the PATH records what it is given.
class OpenInBrowserTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the recorded calls of one test never count
    // in the next.
    test::FakeLauncher launcher;
};

// Blanks, quotes and the shell's characters stay inside the one argument, encoded.
TEST_F(OpenInBrowserTest, UrlArrivesAsOneArgument) {
    const struct {
        const char *url;
        // The percent-encoded form: a blank becomes %20 and a double quote %22, while ; $ & and =
        // are legal in a link and stay as they are.
        const char *handedOver;
    } cases[] = {
        {"https://news.example/feed?id=1&lang=en", "https://news.example/feed?id=1&lang=en"},
        {R"(https://news.example/a b "quoted" c?q="x y")",
         "https://news.example/a%20b%20%22quoted%22%20c?q=%22x%20y%22"},
        {"http://news.example/;echo $HOME `id` & x | y > z",
         "http://news.example/;echo%20$HOME%20%60id%60%20&%20x%20%7C%20y%20%3E%20z"},
        {"mailto:desk@news.example?subject=Rate decision",
         "mailto:desk@news.example?subject=Rate%20decision"},
        {"http://news.example/Zpr\xc3\xa1vy", "http://news.example/Zpr%C3%A1vy"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const test::FakeLauncher fresh; // first on the PATH, so the only one called

        EXPECT_TRUE(OpenInBrowser(QString::fromUtf8(c.url)));

        // Compares a list of calls, each a list of arguments. A link cut at its blanks would show
        // up as several arguments and fail, even though the launcher was called once.
        EXPECT_EQ(fresh.waitForCalls(1), QList<QStringList>{{QString::fromUtf8(c.handedOver)}});
    }
}

// A text starting with a hyphen could be taken by the launcher for an option instead of a link.
// The third case holds a valid link after its option and is still refused, because the text as a
// whole has to be the link.
TEST_F(OpenInBrowserTest, OptionLikeUrlIsRefused) {
    for (const char *url : {"-", "--help", "-e http://news.example/"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(OpenInBrowser(url));
    }
    // A later call is the only one the launcher has seen.
    EXPECT_TRUE(OpenInBrowser("http://news.example/"));
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"http://news.example/"}});
}

TEST(WebLink, OnlyAbsoluteHttpHttpsAndMailtoLinks) {
    const struct {
        const char *url;
        bool web;
    } cases[] = {
        {"http://news.example/", true},
        {"HTTPS://News.Example/Rates?x=1#top", true},
        {"https://user@news.example:8443/a b \"c\"", true},
        {"http://[::1]/", true},
        {"mailto:desk@news.example?subject=Rates", true},
        {"MailTo:desk@news.example", true},
        {"file:///etc/hostname", false},
        {"/etc/hostname", false},
        {"etc/hostname", false},
        {"news.example/rates", false},
        {"ssh://desk.example/", false},
        {"javascript:alert(1)", false},
        {"Rates at noon", false},
        {"http:relative/path", false},
        {"http:///etc/hostname", false},
        {"http://", false},
        {"mailto:", false},
        {"-http://news.example/", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isWebLink(QString::fromUtf8(c.url)), c.web);
    }
}

TEST(BrowserLink, TrimmedEncodedAndMailWithItsSubjectAlone) {
    const struct {
        const char *text;
        const char *address; // empty: no web link
        // Names of the mail fields left out, in lower case, decoded, and in order of first
        // appearance. With "Subject=Rates%20up&SUBJECT=again&To=x@y&%41ttach=f" the first subject
        // is kept, the repeated one is listed as "subject", and %41ttach is recognised as
        // "attach".
        QStringList dropped = {};
    } cases[] = {
        {"\n      http://news.example/pretty-printed\n    ", "http://news.example/pretty-printed"},
        {"  http://news.example/cdata  ", "http://news.example/cdata"},
        {"\thttp://news.example/tab\r\n", "http://news.example/tab"},
        {"\xc2\xa0\xe2\x80\xaf http://news.example/nbsp\xe2\x80\x87", "http://news.example/nbsp"},
        {"http://news.example/a\xc2\xa0"
         "b",
         "http://news.example/a%C2%A0b"},
        {"http://news.example/a\n--help", "http://news.example/a%0A--help"},
        {"http://xn--80ak6aa92e.com/", "http://xn--80ak6aa92e.com/"},
        {"mailto:jan@vantreel.example", "mailto:jan@vantreel.example"},
        {"mailto:desk@example.com?attach=/etc/passwd&subject=x",
         "mailto:desk@example.com?subject=x",
         {"attach"}},
        {"mailto:a@b?cc=c@d&bcc=e@f&body=hi", "mailto:a@b", {"cc", "bcc", "body"}},
        {"MailTo:a@b?Subject=Rates%20up&SUBJECT=again&To=x@y&%41ttach=f",
         "mailto:a@b?Subject=Rates%20up",
         {"subject", "to", "attach"}},
        {" mailto:a@b?subject= ", "mailto:a@b?subject="},
        {"file:///etc/passwd", ""},
        {"\t", ""},
        {"\xc2\xa0-http://news.example/", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const BrowserLink link = browserLinkOf(QString::fromUtf8(c.text));
        EXPECT_EQ(link.address, QString::fromUtf8(c.address));
        EXPECT_EQ(link.droppedFields, c.dropped);
        // What goes out reads the same when it comes back.
        EXPECT_EQ(browserLinkOf(link.address).address, link.address);
    }
}

// xdg-open ends with 3 or 4 when no program could open the link; only a launcher that did
// fail is reported, and only to a receiver that is still there.
TEST(LauncherFailure, IsReportedToTheReceiverAlone) {
    for (const int exitCode : {0, 3, 4}) {
        SCOPED_TRACE(exitCode);
        const test::FakeLauncher launcher(exitCode);
        QObject receiver;
        int failures = 0;
        ASSERT_TRUE(OpenInBrowser("http://news.example/", &receiver, [&] { ++failures; }));
        EXPECT_EQ(launcher.waitForCalls(1).size(), 1);
        // qWaitFor returns as soon as the condition holds. A failing launcher therefore gets up to
        // five seconds but rarely needs them, while exit code 0 uses its full 500 ms to show that
        // no report arrives.
        EXPECT_EQ(QTest::qWaitFor([&] { return failures > 0; }, exitCode == 0 ? 500 : 5000),
                  exitCode != 0);
        EXPECT_EQ(failures, exitCode == 0 ? 0 : 1);
    }

    const test::FakeLauncher failing(4);
    // Declared outside the block so that the callback's reference would still be valid if it were
    // wrongly called after the receiver is gone.
    int failures = 0;
    {
        QObject receiver;
        ASSERT_TRUE(OpenInBrowser("http://news.example/", &receiver, [&] { ++failures; }));
    }
    EXPECT_EQ(failing.waitForCalls(1).size(), 1);
    // Runs the event loop for a while, so a report still on its way would be counted before the
    // check.
    QTest::qWait(300);
    EXPECT_EQ(failures, 0);
}

TEST_F(OpenInBrowserTest, OtherLinksStartNothing) {
    for (const char *url : {"file:///etc/hostname", "/etc/hostname", "ssh://desk.example/", "x"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(OpenInBrowser(url));
    }
    EXPECT_TRUE(OpenInBrowser("http://news.example/"));
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"http://news.example/"}});
}

TEST_F(OpenInBrowserTest, NoLauncherOnPathGivesFalse) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The old PATH is put back by hand below. Nothing between the two qputenv calls may leave the
    // test early, which is why the check there is an EXPECT and the ASSERT comes before the
    // change.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));

    EXPECT_FALSE(OpenInBrowser("http://news.example/"));

    qputenv("PATH", path);
    EXPECT_TRUE(launcher.waitForCalls(0).isEmpty());
}

} // namespace
} // namespace vantreel
