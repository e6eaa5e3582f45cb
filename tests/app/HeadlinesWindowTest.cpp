#include "app/DayStrip.h"
#include "app/HeadlineChoices.h"
#include "app/UserFeeds.h"
#include "tests/app/CalendarWindowFixture.h"
#include "tests/app/RestartingProgram.h"
#include "tests/support/FakeLauncher.h"

#include <QAccessible>
#include <QPushButton>

namespace vantreel {
namespace {

using test::CalendarWindow;

// A news feed dated around the events of the weekly fixture: the ECB President's speech at
// 00:05 on Monday 1/4/2027 and the Non-Farm Employment Change at 13:30 on Friday 1/8/2027,
// both GMT. RFC 822 and ISO dates, one entry without a date, one that names no currency
// and one of another pair's.
const QByteArray weekNews = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0"><channel><title>FX Wire</title><link>http://news.example/</link>
<description>Forex news</description>
<item><title>Dollar firms ahead of the payrolls</title><link>http://news.example/firms</link>
  <description>Traders wait for the figures.</description>
  <pubDate>2027-01-08T13:05:00Z</pubDate></item>
<item><title>Fedora 45 is out</title><link>http://news.example/fedora</link>
  <pubDate>Fri, 08 Jan 2027 13:40:00 GMT</pubDate></item>
<item><title>US payrolls beat expectations</title><link>http://news.example/nfp?a=1&amp;b=2</link>
  <description>The greenback jumps.</description>
  <pubDate>Fri, 08 Jan 2027 14:45:00 +0100</pubDate></item>
<item><title>Yen steady</title><link>http://news.example/yen</link>
  <pubDate>Fri, 08 Jan 2027 13:35:00 GMT</pubDate></item>
<item><title>Fed speakers line up</title><link>http://news.example/undated</link></item>
<item><title>Eurozone traders brace for Lagarde</title><link>http://news.example/ecb</link>
  <pubDate>2027-01-03T23:30:00+00:00</pubDate></item>
<item><title>EUR/USD slips after the jobs report</title><link>http://news.example/eurusd</link>
  <pubDate>Fri, 08 Jan 2027 15:40:00 GMT</pubDate></item>
</channel></rss>
)";

// A feed of entries of the given titles and dates, an empty date leaving pubDate out.
QByteArray feedOf(const std::vector<std::pair<const char *, const char *>> &entries) {
    QByteArray feed = "<rss version=\"2.0\"><channel><title>A wire</title>";
    for (const auto &[title, date] : entries) {
        feed += QByteArray("<item><title>") + title + "</title><link>http://news.example/" +
                QByteArray(title).toPercentEncoding() + "</link>";
        if (*date != 0)
            feed += QByteArray("<pubDate>") + date + "</pubDate>";
        feed += "</item>";
    }
    return feed + "</channel></rss>";
}

class HeadlinesWindow : public CalendarWindow {
protected:
    void loadNews() { loadFeed("/news/week.xml", weekNews); }

    void loadFeed(const QByteArray &target, const QByteArray &feed) {
        server.addRoute(target, 200, feed, {{"Content-Type", "application/xml"}});
        form.ComboBox1->setEditText(server.url(target));
        form.Button1->click();
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    void showPanel(const QString &date, int pair) {
        form.ComboBox2->setCurrentIndex(form.ComboBox2->findText(date));
        form.ComboBox3->setCurrentIndex(pair);
        form.Ec6->trigger();
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    // The panel as a screen reader reads it: each visible row's cells, the headlines of
    // an expanded row under it.
    std::vector<std::string> readPanel() {
        // The tree lays its rows out when events run, as on screen.
        QApplication::processEvents();
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(panel.ListView2);
        QAccessibleTableInterface *table = list ? list->tableInterface() : nullptr;
        if (table == nullptr)
            return {"<no table interface>"};
        std::vector<std::string> rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column) {
                QAccessibleInterface *cell = table->cellAt(row, column);
                cells << (cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>"));
            }
            rows.push_back(cells.join(u'|').toStdString());
        }
        return rows;
    }

    TForm2 &panel = *forms.Form2;
};

TEST_F(HeadlinesWindow, ThePanelCountsAndListsEachEventsHeadlinesAndOpensTheirLinks) {
    loadNews();
    importWeek(test::fixture("ff_calendar_thisweek.xml"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    panel.show();
    showPanel("1/8/2027", 0);

    // The payrolls: the dollar's headlines from an hour before to two hours after; not the
    // one without a date, the one of no currency, the yen's or the one past the window.
    EXPECT_EQ(readPanel(),
              std::vector<std::string>{"1/8/2027|13:30|US|Non-Farm Employment Change|165K|227K|2"});
    panel.ListView2->expand(panel.ListView2->model().index(0, 0));
    EXPECT_EQ(readPanel(),
              (std::vector<std::string>{"1/8/2027|13:30|US|Non-Farm Employment Change|165K|227K|2",
                                        "|13:05||Dollar firms ahead of the payrolls|||FX Wire",
                                        "|13:45||US payrolls beat expectations|||FX Wire"}));

    // The strip puts a dot per headline under the tick, the titles in its tooltip.
    const std::vector<DayStrip::Tick> &ticks = panel.dayStrip->ticks();
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].headlines, 2);
    EXPECT_TRUE(ticks[0].toolTip.endsWith(
        "\n13:05 Dollar firms ahead of the payrolls\n13:45 US payrolls beat expectations"))
        << ticks[0].toolTip.toStdString();
    EXPECT_TRUE(panel.dayStrip->accessibleDescription().contains("(2 headlines)"));

    // The first column shows the event's date whole beside the branch mark.
    const QModelIndex date = panel.ListView2->model().index(0, 0);
    EXPECT_LE(panel.ListView2->sizeHintForIndex(date).width() + panel.ListView2->indentation(),
              panel.ListView2->columnWidth(0));

    // A double click on a headline hands its link alone to the browser.
    test::FakeLauncher launcher;
    QWidget *viewport = panel.ListView2->viewport();
    const QModelIndex second =
        panel.ListView2->model().index(1, 3, panel.ListView2->model().index(0, 0));
    QApplication::processEvents();
    const QPoint at = panel.ListView2->visualRect(second).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"http://news.example/nfp?a=1&b=2"}});
    EXPECT_EQ(form.statusText(), "http://news.example/nfp?a=1&b=2");

    // Across midnight: the speech at 00:05 takes a headline of 23:30 the day before.
    showPanel("1/4/2027", 0);
    EXPECT_EQ(readPanel(),
              (std::vector<std::string>{"1/4/2027|00:05|EU|ECB President Lagarde Speaks|||1",
                                        "1/4/2027|12:30|US|S&P Global Services PMI|56.8|56.6|"}));
    EXPECT_EQ(panel.headlines()[0][0].title, "Eurozone traders brace for Lagarde");
    EXPECT_EQ(panel.headlines()[0][0].time, "23:30");

    // Another pair's events take that pair's headlines.
    showPanel("1/8/2027", 1);
    EXPECT_EQ(readPanel(),
              std::vector<std::string>{"1/8/2027|13:30|US|Non-Farm Employment Change|165K|227K|2"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(HeadlinesWindow, TheUsersFeedsAndTheLastOneWithTheWindowAndWordsOfTheSettingsFile) {
    SettingsFile &settings = services.settingsFile();
    settings.setValue(headlinesAfterSetting, 90);
    settings.setValue(headlineWordsSetting, QStringList{"USD: Powell", "Yellen"});
    setUserFeeds(settings, {{"RFC Wire", server.url("/rfc.xml").toStdString()},
                            {"ISO Wire", server.url("/iso.xml").toStdString()}});
    // Loaded, but neither one of the user's feeds nor the last one.
    loadFeed("/other.xml", feedOf({{"Dollar jumps", "Fri, 08 Jan 2027 13:30:00 GMT"}}));
    loadFeed("/rfc.xml", feedOf({{"Payrolls ahead", "Fri, 08 Jan 2027 13:00:00 GMT"},
                                 {"Powell speaks", "Fri, 08 Jan 2027 09:00:00 EST"},
                                 {"Yellen speaks", "Fri, 08 Jan 2027 14:10:00 +0000"}}));
    loadFeed("/iso.xml", feedOf({{"Dollar slips", "2027-01-08T14:30:00Z"},
                                 {"Dollar late", "2027-01-08T16:20:00+01:00"},
                                 {"Dollar at the edge", "2027-01-08T12:30:00.5Z"}}));
    loadFeed("/none.xml", feedOf({{"Dollar undated", ""}, {"Dollar some day", "next Friday"}}));
    importWeek(test::fixture("ff_calendar_thisweek.xml"));
    showPanel("1/8/2027", 0);

    std::vector<std::string> shown;
    for (const TForm2::Headline &headline : panel.headlines().at(0))
        shown.push_back(
            (headline.time + u' ' + headline.feedName + u' ' + headline.title).toStdString());
    // 16:20 at +01:00 is 15:20 GMT, past the 90 minutes after the release.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "12:30 ISO Wire Dollar at the edge", "13:00 RFC Wire Payrolls ahead",
                         "14:00 RFC Wire Powell speaks", "14:10 RFC Wire Yellen speaks",
                         "14:30 ISO Wire Dollar slips"}));
}

TEST_F(HeadlinesWindow, ANewsRowNamesTheEventItCameWithInItsTooltip) {
    importWeek(test::fixture("ff_calendar_thisweek.xml"));
    form.ComboBox3->setCurrentIndex(0);
    loadNews();
    const RowListModel &list = form.ListView1->model();
    ASSERT_EQ(list.rowCount(), 8);
    const auto tip = [&](int row) { return list.data(list.index(row, 0), Qt::ToolTipRole); };
    EXPECT_EQ(tip(1).toString(),
              "Dollar firms ahead of the payrolls\n"
              "Within 25 min of USD Non-Farm Employment Change (High), 13:30 GMT");
    EXPECT_EQ(tip(2).toString(), "Fedora 45 is out");
    EXPECT_EQ(tip(3).toString(),
              "US payrolls beat expectations\n"
              "Within 15 min of USD Non-Farm Employment Change (High), 13:30 GMT");
    EXPECT_EQ(tip(4).toString(), "Yen steady");
    EXPECT_EQ(tip(5).toString(), "Fed speakers line up");
    EXPECT_EQ(tip(6).toString(),
              "Eurozone traders brace for Lagarde\n"
              "Within 35 min of EUR ECB President Lagarde Speaks (High), 00:05 GMT");
    EXPECT_EQ(tip(7).toString(), "EUR/USD slips after the jobs report");

    // Under USD/JPY the dollar's headline still names the payrolls; no event of the yen is
    // near the yen's.
    form.ComboBox3->setCurrentIndex(1);
    EXPECT_EQ(tip(4).toString().section('\n', 1), "");
    EXPECT_EQ(tip(1).toString().section('\n', 1),
              "Within 25 min of USD Non-Farm Employment Change (High), 13:30 GMT");
}

using HeadlinesAfterRestart = test::RestartingProgram;

TEST_F(HeadlinesAfterRestart, TheUsersFeedsGiveTheirLastLoadFromTheCacheWithoutADownload) {
    const QString address = server.url("/rfc.xml");
    setUserFeeds(run->services.settingsFile(), {{"RFC Wire", address.toStdString()}});
    server.addRoute("/rfc.xml", 200,
                    feedOf({{"Payrolls ahead", "Fri, 08 Jan 2027 13:00:00 GMT"},
                            {"Yen steady", "Fri, 08 Jan 2027 13:10:00 GMT"}}),
                    {{"Content-Type", "application/xml"}});
    form().ComboBox1->setEditText(address);
    form().Button1->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    restart();
    server.addRoute(test::weeklyCalendarTarget.toUtf8(), 200,
                    test::fixture("ff_calendar_thisweek.xml"));
    form().Ec7->trigger();
    form().ComboBox2->setCurrentIndex(form().ComboBox2->findText("1/8/2027"));
    form().ComboBox3->setCurrentIndex(0);
    form().Ec6->trigger();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const TForm2 &panel = *run->forms.Form2;
    ASSERT_EQ(panel.headlines().size(), 1u);
    ASSERT_EQ(panel.headlines()[0].size(), 1u);
    EXPECT_EQ(panel.headlines()[0][0].feedName, "RFC Wire");
    EXPECT_EQ(panel.headlines()[0][0].title, "Payrolls ahead");
    EXPECT_EQ(panel.headlines()[0][0].link, "http://news.example/Payrolls%20ahead");
    int feedRequests = 0;
    for (const auto &request : server.requests())
        feedRequests += request.target == "/rfc.xml" ? 1 : 0;
    EXPECT_EQ(feedRequests, 1);
}

} // namespace
} // namespace vantreel
