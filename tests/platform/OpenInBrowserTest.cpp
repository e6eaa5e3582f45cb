/*
 * Checks which links reach the desktop launcher and in what form. The fixture puts a fake launcher
 * on the PATH; tests call OpenInBrowser, look at its result, then ask the fake for the argument
 * lists it received. Refusals are proved indirectly, by a good link sent afterwards that must be
 * the sole recorded call. The table for isWebLink needs no launcher and tests the link rule by
 * itself.
 */
#include "platform/OpenInBrowser.h"

#include "tests/support/FakeLauncher.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// A fake xdg-open first on the PATH records what it is given.
class OpenInBrowserTest : public testing::Test {
protected:
    test::FakeLauncher launcher;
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
        const test::FakeLauncher fresh; // first on the PATH, so the only one called

        EXPECT_TRUE(OpenInBrowser(QString::fromUtf8(url)));

        // One call holding one argument: spaces, quotes, semicolons, backquotes and $HOME must
        // arrive unsplit and unexpanded, and the accented letters intact.
        EXPECT_EQ(fresh.waitForCalls(1), QList<QStringList>{{QString::fromUtf8(url)}});
    }
}

TEST_F(OpenInBrowserTest, OptionLikeUrlIsRefused) {
    // A leading dash could be read by the launcher as an option, so such texts must be refused
    // before anything starts.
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

TEST_F(OpenInBrowserTest, OtherLinksStartNothing) {
    for (const char *url : {"file:///etc/hostname", "/etc/hostname", "ssh://desk.example/", "x"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(OpenInBrowser(url));
    }
    EXPECT_TRUE(OpenInBrowser("http://news.example/"));
    // Had a refused link started the launcher, its argument would stand in this list as well and
    // the comparison would fail.
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"http://news.example/"}});
}

TEST_F(OpenInBrowserTest, NoLauncherOnPathGivesFalse) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QByteArray path = qgetenv("PATH");
    // The empty directory becomes the entire PATH, which hides the fake and any real launcher
    // alike.
    qputenv("PATH", QFile::encodeName(empty.path()));

    // An EXPECT rather than an ASSERT, so that a failure still reaches the line restoring the
    // PATH, which the rest of the process depends on.
    EXPECT_FALSE(OpenInBrowser("http://news.example/"));

    qputenv("PATH", path);
    EXPECT_TRUE(launcher.waitForCalls(0).isEmpty());
}

} // namespace
} // namespace vantreel
