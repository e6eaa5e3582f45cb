// Every command of the default build, through the real windows, against the
// sample site compiled into the program: the settings are the build's own,
// so this shows what a fresh build does on a machine without network.
#include "tests/support/ProgramWindows.h"
#include "tests/web/ViewerProcess.h"
#include "web/WebViewer.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace vantreel {
namespace {

using test::waitUntil;

// Compared as plain strings with the rows' date cells, so they need the list's own form: month
// first and no leading zeros.
const std::vector<std::string> sampleDates{"1/11/2027", "1/12/2027", "1/13/2027"};
const std::vector<std::string> pairCodes{"EU", "US", "UK", "JPN", "CH"};

// Runs the program's own windows on the build's settings. A test drives them through the helpers
// below, then reads the list, the forms and the recorded errors.
class SampleSite : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp before the program is made, and googletest then skips
        // the test body, so form() is not reached with a null program.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "the web engine needs an X display: run the tests under xvfb-run";
        Settings settings = Settings::fromBuild();
        // Only the working folder is replaced, so files written there go away with the test; the
        // hosts stay the build's, which is what these tests are about.
        settings.workingFolder = folder.path();
        program = std::make_unique<test::ProgramWindows>(settings, recorded);
        program->form.show();
    }

    // Entry is the position in the box: 0 is the news feed, 1 the events feed. The callers read
    // the list straight after the click, with no wait between.
    void loadFeed(int entry) {
        form().ComboBox1->setCurrentIndex(entry);
        form().Button1->click();
    }

    // The assertion leaves only this helper: after a failed import the calling test still goes on,
    // with the failure recorded.
    void importCalendar() {
        form().Ec1->trigger();
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    // Needs importCalendar() first, which fills the date box. A date that is not listed gives
    // index -1 from findText, and that clears the selection. Pair is a position too, from 0 for
    // EUR/USD to 4 for All.
    void choose(const std::string &date, int pair) {
        form().ComboBox2->setCurrentIndex(form().ComboBox2->findText(QString::fromStdString(date)));
        form().ComboBox3->setCurrentIndex(pair);
    }

    [[nodiscard]] TForm1 &form() const { return program->form; }

    // Members are destroyed in reverse order, so the program goes first, while the error record
    // and the folder it was given still exist.
    QTemporaryDir folder;
    test::RecordedErrors recorded;
    QStringList &errors = recorded.messages;
    std::unique_ptr<test::ProgramWindows> program;
};

TEST_F(SampleSite, IsWhatTheBuildsHostsName) {
    const Settings settings = Settings::fromBuild();
    for (const QString &host :
         {settings.newsHost, settings.homeHost, settings.calendarHost, settings.portalHost,
          settings.globalCalendarHost, settings.forexFactoryHost, settings.bizNewsHost,
          settings.chartHost, settings.ratesHost})
        EXPECT_TRUE(host.startsWith(QStringLiteral("qrc:/sample-site/")))
            << host.toStdString()
            << ": this build names a host of its own (a build folder configured before the "
               "sample site keeps the old hosts in its cache: cmake -U 'VANTREEL_*_HOST')";
}

TEST_F(SampleSite, OkListsTheNewsFeedAndTheEventsFeed) {
    // Items leaves out the list's first row, so 20 items mean 21 rows.
    const struct {
        const char *name;
        int entry;
        std::size_t items;
    } cases[] = {{"news feed", 0, 20}, {"home site's events feed", 1, 7}};
    // Both feeds load into the same window, so the second load must replace the first: 8 rows are
    // expected then, not the first feed's 21 and more.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        loadFeed(c.entry);

        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        const ListRows &rows = form().ListView1->rows();
        ASSERT_EQ(rows.size(), 1 + c.items);
        EXPECT_NE(rows[0].caption.find("sample content"), std::string::npos) << rows[0].caption;
        std::set<std::string> links;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].caption);
            ASSERT_EQ(rows[i].subItems.size(), 3);
            EXPECT_FALSE(rows[i].caption.empty());
            // rfind with position 0 can match only at the start, so this tests a prefix.
            EXPECT_EQ(rows[i].subItems[0].rfind("<p>", 0), 0) << "an HTML description";
            EXPECT_EQ(rows[i].subItems[1].rfind("http://", 0), 0) << "a link";
            EXPECT_NE(rows[i].subItems[2].find(" Jan 2027 "), std::string::npos) << "a date";
            links.insert(rows[i].subItems[1]);
        }
        // The set keeps equal links once, so its size reaches the item count only when no two
        // entries share a link.
        EXPECT_EQ(links.size(), c.items) << "every entry has a link of its own";
        // The last row ends up selected: index 20 for the news feed, 7 for the events feed.
        EXPECT_EQ(form().ListView1->selectedIndex(), static_cast<int>(rows.size()) - 1);
        EXPECT_FALSE(QFile::exists(folder.filePath("local.xml")));
    }
}

TEST_F(SampleSite, GtfListsThreeDaysOfEveryPairAndFillsTheDateBox) {
    importCalendar();

    const ListRows &rows = form().ListView1->rows();
    // Fatal, because rows[0] and rows.begin() + 1 below need at least the heading row.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (ListRow{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}}));
    QStringList dates;
    for (int i = 0; i < form().ComboBox2->count(); ++i)
        dates << form().ComboBox2->itemText(i);
    // The whole list is compared, so each date must appear once and in order, however many events
    // share it.
    EXPECT_EQ(dates, QStringList({"1/11/2027", "1/12/2027", "1/13/2027"}));
    EXPECT_EQ(form().ComboBox2->currentText(), "1/11/2027");
    EXPECT_EQ(form().statusText(), "* Times are listed GTM.");

    for (const std::string &date : sampleDates)
        for (const std::string &code : pairCodes) {
            // The search starts after the heading row. Sub-item 0 is the date and 1 the code, as
            // the time is the row's caption.
            const bool listed = std::any_of(rows.begin() + 1, rows.end(), [&](const ListRow &row) {
                return row.subItems.at(0) == date && row.subItems.at(1) == code;
            });
            EXPECT_TRUE(listed) << "no " << code << " event on " << date;
        }

    // The page is in windows-1250, kept as bytes and shown decoded; a cell
    // holding only a reference keeps it as written.
    const RowListModel &shown = form().ListView1->model();
    QStringList descriptions, forecasts;
    for (int row = 1; row < shown.rowCount(); ++row) {
        // The model counts the caption as column 0, so sub-item 2, the description, is column 3
        // and the forecast is column 4.
        descriptions << shown.cellText(row, 3);
        forecasts << shown.cellText(row, 4);
    }
    EXPECT_TRUE(descriptions.contains(QStringLiteral("Míra nezaměstnanosti (ČSÚ)")))
        << descriptions.join('|').toStdString();
    EXPECT_TRUE(forecasts.contains(QStringLiteral("&nbsp;")));
    // The table's last group is followed by a footer, so the last event is listed too.
    EXPECT_EQ(rows.back(), (ListRow{"19:00", {"1/13/2027", "US", "Fed Beige Book", "-", "-"}}));
}

TEST_F(SampleSite, PanelAndScriptShowTheChosenDaysEvents) {
    importCalendar();
    const struct {
        const char *name;
        std::string date;
        int pair;
        // In the order the panel must list them, and as the page's undecoded bytes. A pair brings
        // in the events of both its currencies: the NY Fed entry of 1/11 is expected under USD/JPY
        // and USD/CHF alike.
        std::vector<std::string> descriptions;
    } cases[] = {
        {"EUR/USD",
         "1/12/2027",
         0,
         {"ZEW Economic Sentiment", "Consumer Price Index m/m", "Core CPI m/m"}},
        {"USD/JPY", "1/11/2027", 1, {"Household Spending y/y", "NY Fed Inflation Expectations"}},
        {"GBP/USD", "1/13/2027", 2, {"GDP m/m", "Retail Sales m/m", "Fed Beige Book"}},
        {"USD/CHF", "1/11/2027", 3, {"SECO Consumer Climate", "NY Fed Inflation Expectations"}},
        {"All",
         "1/12/2027",
         4,
         {"BRC Like-For-Like Retail Sales y/y", "Unemployment Rate",
          "M\xEDra nezam\xECstnanosti (\xC8S\xDA)", "ZEW Economic Sentiment",
          "Consumer Price Index m/m", "Core CPI m/m", "Current Account (trillion yen)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.date, c.pair);

        form().Ec6->trigger();
        std::vector<std::string> panelDescriptions;
        for (const ListRow &row : program->forms.Form2->ListView2->rows()) {
            // In the panel the caption is the date, while in the main list it is the time; the
            // description is sub-item 2 in both.
            EXPECT_EQ(row.caption, c.date);
            panelDescriptions.push_back(row.subItems.at(2));
        }
        EXPECT_EQ(panelDescriptions, c.descriptions);
        EXPECT_TRUE(program->forms.Form2->isVisible());

        form().Cs1->trigger();
        const QString script = program->forms.Form3->Memo1->text();
        EXPECT_TRUE(script.startsWith("{--- Copy below this line")) << script.toStdString();
        // One such comment is expected for each event, so the EUR/USD case must give three.
        EXPECT_EQ(script.count("{Description: "), static_cast<qsizetype>(c.descriptions.size()));
        EXPECT_TRUE(program->forms.Form3->isVisible());
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
    // The script moves times five hours back: 13:30 GMT on the 12th is 8:30.
    choose("1/12/2027", 0);
    form().Cs1->trigger();
    const QString script = program->forms.Form3->Memo1->text();
    // Matched as one unbroken run, line ends included, so the shifted time must stand directly
    // before the description of its own event.
    EXPECT_TRUE(script.contains("Hour2 := 8;\r\nMin2 := 30;\r\nMonth2 := 1;\r\nDay2 := 12;\r\n"
                                "{Description: Consumer Price Index m/m}"))
        << script.toStdString();
}

// vantreel-web shows each page's window; the pages themselves are WebWindowsTest's.
TEST_F(SampleSite, EveryLinkCommandIsShownByTheViewer) {
    TForm1 &main = form();
    const QString events = QStringLiteral("US Economic events");
    const QString chart = QStringLiteral("Chart");
    // Seven commands share the events window and three the chart window, so from the second use
    // on, a window found by its title may be one that an earlier command opened.
    const struct {
        QAction *command;
        QString window;
    } cases[] = {
        {main.Ec2, events}, {main.Ec3, events},           {main.Ec4, events}, {main.Ec5, events},
        {main.Ei2, events}, {main.Ei3, events},           {main.Ne1, events}, {main.Ei4, chart},
        {main.Ei5, chart},  {main.Interestrates1, chart},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command->text().toStdString());
        // A new spy for each command, made before the trigger, so that an earlier command's answer
        // cannot count for this one. The wait lasts a second longer than the viewer's own time
        // limit.
        QSignalSpy answered(program->forms.webViewer.get(), &WebViewer::answered);
        c.command->trigger();
        ASSERT_TRUE(answered.wait(WebViewer::answerTimeout.count() + 1000));
        // Polled, since the window need not be on the display yet when the answer arrives.
        EXPECT_TRUE(waitUntil([&] {
            return test::shownWindow(program->forms.webViewer->processId(), c.window).has_value();
        }));
    }
    // Errors are not cleared between commands, so this one check covers all ten.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace
} // namespace vantreel
