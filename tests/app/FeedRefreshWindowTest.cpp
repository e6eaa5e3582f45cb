// The shown feed through the main window: its refresh against a local server, the entries
// that are new, the watched words and their notifications on a private session bus, and
// the readable dates.
#include "app/FeedDates.h"
#include "app/FeedEntries.h"
#include "app/Forms.h"
#include "app/KnownEntries.h"
#include "app/UserFeeds.h"
#include "platform/ErrorReport.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"
#include "tests/app/RestartingProgram.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/NotificationBus.h"
#include "tests/support/TestSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace vantreel {
namespace {

struct Item {
    const char *guid;
    const char *title;
    const char *date = "Sat, 02 Jan 2027 09:30:00 GMT";
};

QByteArray feedOf(const std::vector<Item> &items) {
    QByteArray text = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>FX wire</title>"
                      "<link>https://wire.example/</link>";
    for (const Item &item : items)
        text += QByteArray("<item><guid isPermaLink=\"false\">") + item.guid + "</guid><title>" +
                item.title + "</title><link>https://wire.example/" + item.guid +
                "</link><pubDate>" + item.date + "</pubDate></item>";
    return text + "</channel></rss>";
}

std::vector<Item> manyItems() {
    static std::vector<std::string> names;
    if (names.empty())
        for (int i = 0; i < 60; ++i)
            names.push_back("item-" + std::to_string(i));
    std::vector<Item> items;
    for (const std::string &name : names)
        items.push_back({name.c_str(), name.c_str()});
    return items;
}

class FeedRefresh : public test::RestartingProgram {
protected:
    void serve(const std::vector<Item> &items) { server.addRoute("/wire.xml", 200, feedOf(items)); }

    void load() {
        form().ComboBox1->setEditText(server.url("/wire.xml"));
        form().Button1->click();
    }

    [[nodiscard]] int rowOf(const char *title) const {
        for (int row = 0; row < run->form.ListView1->rowCount(); ++row)
            if (run->form.ListView1->rows()[size_t(row)].caption == title)
                return row;
        return -1;
    }

    [[nodiscard]] QStringList boldTitles() const {
        QStringList titles;
        const RowListModel &model = run->form.ListView1->model();
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.data(model.index(row, 0), Qt::FontRole).value<QFont>().bold())
                titles << model.cellText(row, 0);
        return titles;
    }

    [[nodiscard]] int requestCount() const {
        int count = 0;
        for (const test::HttpRequest &request : server.requests())
            count += request.target == "/wire.xml";
        return count;
    }
};

// A refresh marks what came since the last load bold and counts it, keeps the user's row
// and scroll position, and what is new stays new over a restart until it is selected.
TEST_F(FeedRefresh, NewEntriesAreBoldCountedAndKeptOverARestart) {
    std::vector<Item> items = manyItems();
    serve(items);
    load();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // A feed never loaded before has nothing new.
    EXPECT_TRUE(boldTitles().isEmpty());
    EXPECT_TRUE(form().statusText().isEmpty());
    EXPECT_TRUE(form().refreshTimer->isActive());
    EXPECT_EQ(form().refreshTimer->interval(), 30 * 60 * 1000);

    form().ListView1->selectRow(rowOf("item-40"));
    form().ListView1->scrollTo(form().ListView1->model().index(rowOf("item-40"), 0));
    const int scrolled = form().ListView1->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);

    form().refreshFeed(); // the same entries
    EXPECT_TRUE(boldTitles().isEmpty());
    EXPECT_TRUE(form().statusText().isEmpty());

    items.insert(items.begin(), {{"fresh-1", "Fresh one"}, {"fresh-2", "Fresh two"}});
    serve(items);
    form().refreshFeed();
    EXPECT_EQ(boldTitles(), QStringList({"Fresh one", "Fresh two"}));
    EXPECT_EQ(form().statusText(), QStringLiteral("2 new"));
    EXPECT_EQ(form().ListView1->selectedIndex(), rowOf("item-40"));
    EXPECT_EQ(form().ListView1->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(requestCount(), 3);

    // Selected, an entry is no longer new.
    form().ListView1->selectRow(rowOf("Fresh one"));
    EXPECT_EQ(boldTitles(), QStringList({"Fresh two"}));

    restart();
    load();
    EXPECT_EQ(boldTitles(), QStringList({"Fresh two"}));
    EXPECT_TRUE(form().statusText().isEmpty()); // nothing came since the last load
    EXPECT_TRUE(QFileInfo::exists(knownEntriesPath(server.url("/wire.xml"))));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A refresh asks with the last answer's validators; a 304 changes nothing, and the two
// entries a later answer brings are drawn bold and counted.
TEST_F(FeedRefresh, AsksConditionallyAndA304ChangesNothing) {
    const std::vector<Item> items = {{"a", "Alpha"}, {"b", "Beta"}};
    const QByteArray modified = "Sat, 02 Jan 2027 09:00:00 GMT";
    server.addRoute("/wire.xml", 200, feedOf(items),
                    {{"ETag", "\"v1\""}, {"Last-Modified", modified}});
    load();
    const ListRows before = form().ListView1->rows();
    form().ListView1->selectRow(rowOf("Alpha"));

    server.addRoute("/wire.xml", 304, {});
    form().refreshFeed();
    ASSERT_EQ(requestCount(), 2);
    EXPECT_EQ(server.requests().back().header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(server.requests().back().header("If-Modified-Since"), modified);
    EXPECT_EQ(form().ListView1->rows(), before);
    EXPECT_EQ(form().ListView1->selectedIndex(), rowOf("Alpha"));
    EXPECT_TRUE(form().statusText().isEmpty());
    EXPECT_TRUE(boldTitles().isEmpty());

    server.addRoute("/wire.xml", 200,
                    feedOf({{"c", "Gamma"}, {"d", "Delta"}, {"a", "Alpha"}, {"b", "Beta"}}),
                    {{"ETag", "\"v2\""}});
    form().refreshFeed();
    EXPECT_EQ(boldTitles(), QStringList({"Gamma", "Delta"}));
    EXPECT_EQ(form().statusText(), QStringLiteral("2 new"));
    EXPECT_EQ(form().ListView1->selectedIndex(), rowOf("Alpha"));

    server.addRoute("/wire.xml", 304, {});
    form().refreshFeed();
    EXPECT_EQ(server.requests().back().header("If-None-Match"), "\"v2\"");
    EXPECT_TRUE(server.requests().back().header("If-Modified-Since").isEmpty());
    EXPECT_EQ(boldTitles(), QStringList({"Gamma", "Delta"}));
    EXPECT_EQ(requestCount(), 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A refresh that fails writes the status line and changes nothing else; nothing is
// reported in a box, since the user did not ask for it.
TEST_F(FeedRefresh, AFailedRefreshOnlyWritesTheStatusLine) {
    serve({{"a", "Alpha"}, {"b", "Beta"}});
    load();
    const ListRows before = form().ListView1->rows();
    const std::pair<QByteArray, const char *> answers[] = {
        {QByteArray(), "HTTP 500"},
        {"<html><body>maintenance</body></html>", "Not an RSS or Atom feed"},
    };
    for (const auto &[body, why] : answers) {
        SCOPED_TRACE(why);
        form().setStatusText(QString());
        if (body.isEmpty())
            server.addRoute("/wire.xml", 500, "down");
        else
            server.addRoute("/wire.xml", 200, body);
        form().refreshFeed();
        EXPECT_TRUE(
            form().statusText().startsWith(QStringLiteral("The feed could not be refreshed: ")))
            << form().statusText().toStdString();
        EXPECT_TRUE(form().statusText().contains(QString::fromUtf8(why)));
        EXPECT_EQ(form().ListView1->rows(), before);
        EXPECT_TRUE(form().refreshTimer->isActive());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A refresh that falls due while another command downloads (its loop runs the timers)
// leaves the list to that command.
TEST_F(FeedRefresh, WaitsWhileAnotherDownloadRuns) {
    serve({{"a", "Alpha"}});
    load();
    server.addStall("/slow.xml", "<rss>");
    run->services.setDownloadStallTimeout(std::chrono::milliseconds(400));
    QTimer::singleShot(50, &form(), [this] { form().refreshFeed(); });
    form().ComboBox1->setEditText(server.url("/slow.xml"));
    form().Button1->click();
    EXPECT_EQ(requestCount(), 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(form().feedEntries().size(), 2u);
    form().refreshFeed();
    EXPECT_EQ(requestCount(), 2);
}

// Another command that fills the list ends the refreshing; the interval is a setting.
TEST_F(FeedRefresh, RefreshesOnlyWhileTheListShowsTheFeed) {
    run->services.settingsFile().setValue(feedRefreshMinutes, 1);
    serve({{"a", "Alpha"}});
    load();
    EXPECT_EQ(form().refreshTimer->interval(), 5 * 60 * 1000); // never below 5 minutes
    form().ListView1->setRows({ListRow{"Other", {"", "", ""}}});
    EXPECT_FALSE(form().refreshTimer->isActive());
    EXPECT_TRUE(form().feedEntries().empty());
    const int asked = requestCount();
    form().refreshFeed();
    EXPECT_EQ(requestCount(), asked);
}

// A new headline with a watched word raises one notification, titled with the word and
// the feed's name; it and every headline with one are highlighted. Turned off, nothing is
// raised.
TEST_F(FeedRefresh, AWatchedWordRaisesOneNotificationPerNewHeadline) {
    test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    test::RecordingNotificationService service(bus);
    run->services.useNotificationBus(bus.connection());
    run->services.settingsFile().setValue(watchedWordsSetting,
                                          {QStringLiteral("ECB"), QStringLiteral("Non-Farm")});

    serve({{"old", "ECB minutes"}, {"plain", "Oil steady"}});
    load();
    EXPECT_EQ(form().feedEntries()[size_t(rowOf("ECB minutes"))].watchedWord,
              QStringLiteral("ECB"));
    EXPECT_TRUE(form().feedEntries()[size_t(rowOf("Oil steady"))].watchedWord.isEmpty());
    const RowListModel &model = form().ListView1->model();
    EXPECT_NE(model.data(model.index(rowOf("ECB minutes"), 0), Qt::BackgroundRole),
              model.data(model.index(rowOf("Oil steady"), 0), Qt::BackgroundRole));

    serve({{"new", "ECB cuts rates by 25 bp"},
           {"nfp", "Gold slips"},
           {"old", "ECB minutes"},
           {"plain", "Oil steady"}});
    form().refreshFeed();
    form().refreshFeed();
    ASSERT_TRUE(service.waitForCalls(1));
    QTest::qWait(200); // room for a second one, which must not come
    ASSERT_EQ(service.calls().size(), 1u);
    EXPECT_EQ(service.calls()[0].summary, QStringLiteral("ECB – FX wire"));
    EXPECT_EQ(service.calls()[0].body, QStringLiteral("ECB cuts rates by 25 bp"));

    run->services.settingsFile().setValue(watchNotifySetting, false);
    serve({{"nfp2", "US Non-Farm payrolls beat"}, {"new", "ECB cuts rates by 25 bp"}});
    form().refreshFeed();
    QTest::qWait(200);
    EXPECT_EQ(service.calls().size(), 1u);
    EXPECT_EQ(boldTitles(), QStringList({"US Non-Farm payrolls beat", "ECB cuts rates by 25 bp"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Dates show in one form, the feed's text in their tooltip, an unreadable one as written;
// a click on the date column sorts by time, a second the other way.
TEST_F(FeedRefresh, DatesAreReadableAndSortByTime) {
    serve({{"a", "Middle", "Thu, 12 Jan 2006 10:00:00 +0100"},
           {"b", "Unreadable", "sometime soon"},
           {"c", "Latest", "2027-01-02T09:30:00Z"},
           {"d", "Earliest", "Sun, 01 Jan 2006 08:00:00 GMT"}});
    load();
    const RowListModel &model = form().ListView1->model();
    const QDateTime now = QDateTime::currentDateTime();
    const int middle = rowOf("Middle");
    EXPECT_EQ(
        model.data(model.index(middle, 3), Qt::DisplayRole).toString(),
        readableFeedDate(feedDateTime(QStringLiteral("Thu, 12 Jan 2006 10:00:00 +0100")), now));
    EXPECT_EQ(model.data(model.index(middle, 3), Qt::ToolTipRole).toString(),
              QStringLiteral("Thu, 12 Jan 2006 10:00:00 +0100"));
    EXPECT_EQ(model.data(model.index(rowOf("Unreadable"), 3), Qt::DisplayRole).toString(),
              QStringLiteral("sometime soon"));

    const auto order = [&] {
        QStringList titles;
        for (int row = 0; row < model.rowCount(); ++row)
            titles << model.cellText(row, 0);
        return titles;
    };
    form().ListView1->header()->sectionClicked(3);
    EXPECT_EQ(order(), QStringList({"Earliest", "Middle", "Latest", "FX wire", "Unreadable"}));
    form().ListView1->header()->sectionClicked(3);
    EXPECT_EQ(order(), QStringList({"Latest", "Middle", "Earliest", "FX wire", "Unreadable"}));
    EXPECT_EQ(model.data(model.index(2, 3), Qt::ToolTipRole).toString(),
              QStringLiteral("Sun, 01 Jan 2006 08:00:00 GMT"));
    // Another column sorts nothing.
    form().ListView1->header()->sectionClicked(0);
    EXPECT_EQ(order(), QStringList({"Latest", "Middle", "Earliest", "FX wire", "Unreadable"}));
}

} // namespace
} // namespace vantreel
