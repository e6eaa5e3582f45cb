#include "app/DayStrip.h"
#include "app/ImpactMarks.h"
#include "platform/WeeklyCopyFile.h"
#include "tests/app/CalendarWindowFixture.h"

#include <QDir>
#include <QScrollBar>
#include <QTcpServer>
#include <QTimeZone>

namespace vantreel {
namespace {

using test::itemsOf;
using test::shownTime;

// The week of Mon 4 Jan 2027, real-shaped: a bank holiday, a tentative event and an empty
// time among twelve events.
QByteArray week() {
    return test::fixture("ff_calendar_thisweek.xml");
}

// The same week after the S&P figure was revised.
QByteArray revisedWeek() {
    QByteArray bytes = week();
    return bytes.replace("<forecast>56.8</forecast>", "<forecast>57.0</forecast>");
}

// An answer of the server and the reason the program gives for it.
struct AnswerCase {
    const char *name;
    int status;
    QByteArray body;
    QString reason;
};

// The program over a test server that serves the weekly export, with a clock that only
// moves when a test moves it.
class LiveCalendar : public test::CalendarWindow {
protected:
    LiveCalendar() {
        form.setClock([this] { return clock; });
    }

    void serve(int status, const QByteArray &body, const test::HttpHeaders &headers = {}) {
        server.addRoute(test::weeklyCalendarTarget.toUtf8(), status, body, headers);
    }

    // Runs "This week (Forex Factory)" afresh.
    void fetch(TForm1 &window) {
        errors.clear();
        details.clear();
        window.Ec7->trigger();
    }
    void fetch() { fetch(form); }

    void advance(int minutes) { clock = clock.addSecs(minutes * 60LL); }

    [[nodiscard]] std::size_t requestCount() const { return server.requests().size(); }

    [[nodiscard]] QByteArray storedCopy() const { return contentOf("cache/weekly-calendar.copy"); }

    [[nodiscard]] QString url() const { return server.baseUrl() + test::weeklyCalendarTarget; }

    // Mon 4 Jan 2027 10:00 GMT, in the fixture's week.
    static inline const QDateTime monday{QDate(2027, 1, 4), QTime(10, 0), QTimeZone::utc()};
    QDateTime clock = monday;
};

TEST_F(LiveCalendar, AFreshCopyIsReadAndAStaleOneAskedForConditionally) {
    serve(200, week(),
          {{"ETag", "W/\"week-1\""}, {"Last-Modified", "Mon, 04 Jan 2027 09:00:00 GMT"}});
    fetch();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].header("If-None-Match"), "");
    const ListRows rows = form.ListView1->rows();

    // Within 15 minutes nothing is asked.
    advance(14);
    form.ListView1->setRows({});
    fetch();
    EXPECT_EQ(requestCount(), 1u);
    EXPECT_EQ(form.ListView1->rows(), rows);
    EXPECT_EQ(form.statusText(), "* Times are listed GMT. Fetched " + shownTime(monday) + ".");

    // Then with the validators; 304 shows the copy, fetched now.
    advance(1);
    serve(304, {});
    form.ListView1->setRows({});
    fetch();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(requestCount(), 2u);
    EXPECT_EQ(server.requests()[1].header("If-None-Match"), "W/\"week-1\"");
    EXPECT_EQ(server.requests()[1].header("If-Modified-Since"), "Mon, 04 Jan 2027 09:00:00 GMT");
    EXPECT_EQ(form.ListView1->rows(), rows);
    EXPECT_EQ(form.statusText(), "* Times are listed GMT. Fetched " + shownTime(clock) + ".");

    // A new export replaces the copy.
    advance(15);
    serve(200, revisedWeek());
    fetch();
    EXPECT_EQ(requestCount(), 3u);
    EXPECT_EQ(form.ListView1->rows()[3].subItems[3], "57.0");
    EXPECT_TRUE(storedCopy().contains("<forecast>57.0</forecast>"));
}

TEST_F(LiveCalendar, RefusalsAndFaultsShowTheCopyWithTheirReason) {
    serve(200, week());
    fetch();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const ListRows rows = form.ListView1->rows();
    QDateTime good = monday;

    // Refusals back off; after a good answer, by 15 minutes.
    const AnswerCase cases[] = {
        {"429", 429, "slow down", "Refused by the server (HTTP 429), next try %1"},
        {"403", 403, "no", "Refused by the server (HTTP 403), next try %1"},
        {"503", 503, "", "Refused by the server (HTTP 503), next try %1"},
        {"HTML at 200", 200,
         "<!DOCTYPE html><html><head><title>Request Denied</title></head></html>",
         "Not a weekly calendar export (an HTML page), next try %1"},
        {"empty body", 200, "", "Not a weekly calendar export (an empty answer), next try %1"},
        {"unclosed root", 200, week().left(week().indexOf("<event>", 2000)),
         "Incomplete weekly calendar export"},
        {"not found", 404, "gone", "HTTP 404 Not Found"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        advance(20);
        serve(c.status, c.body);
        const std::size_t before = requestCount();
        form.ListView1->setRows({});
        fetch();
        EXPECT_EQ(requestCount(), before + 1);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_EQ(form.ListView1->rows(), rows);
        const QString reason = c.reason.contains("%1")
                                   ? c.reason.arg(shownTime(clock.addSecs(15 * 60)).right(5))
                                   : c.reason;
        EXPECT_EQ(form.statusText(), reason + "; showing the copy of " + shownTime(good) + ".");
        // The copy's document stays; only its record of refusals changes.
        EXPECT_TRUE(storedCopy().endsWith(week()));
        // Good again, so that the next case's refusal is a first one.
        advance(20);
        serve(200, week());
        fetch();
        good = clock;
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
}

TEST_F(LiveCalendar, WithoutACopyTheMessageBoxGivesTheReason) {
    const AnswerCase cases[] = {
        {"429", 429, "", "Refused by the server (HTTP 429), next try 10:15"},
        {"HTML at 200", 200, "<html><body>Forbidden</body></html>",
         "Not a weekly calendar export (an HTML page), next try 10:15"},
        {"another root", 200, "<?xml version=\"1.0\"?><rss/>",
         "Not a weekly calendar export (the root element <rss>), next try 10:15"},
        {"unclosed root", 200, week().left(1500), "Incomplete weekly calendar export"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("cache/weekly-calendar.copy"));
        serve(c.status, c.body);
        form.setStatusText("before");
        fetch();
        EXPECT_EQ(errors, QStringList{"Chyba připojení!!"});
        EXPECT_EQ(details, QStringList{c.reason + '\n' + url()});
        EXPECT_FALSE(cursorBusyAtReport());
        EXPECT_EQ(form.ListView1->rows().size(), 1u) << "the about row stays";
        EXPECT_EQ(form.statusText(), "before");
    }
}

TEST_F(LiveCalendar, RetryAfterAndTheBackOffTableHoldAcrossARestart) {
    // Retry-After as a date: nothing goes out before it, in this program or the next.
    serve(429, "", {{"Retry-After", "Mon, 04 Jan 2027 11:05:00 GMT"}});
    fetch();
    EXPECT_EQ(details, QStringList{"Refused by the server (HTTP 429), next try " +
                                   shownTime(monday.addSecs(65 * 60)).right(5) + '\n' + url()});
    {
        Forms restarted{services};
        restarted.Form1->setClock([this] { return clock; });
        advance(64);
        fetch(*restarted.Form1);
        EXPECT_EQ(requestCount(), 1u);
        EXPECT_EQ(errors, QStringList{"Chyba připojení!!"});
        EXPECT_TRUE(details.value(0).startsWith("Refused by the server (HTTP 429), next try "))
            << details.value(0).toStdString();
    }

    // Then the table, without a usable Retry-After: the second refusal in a row waits
    // 30 minutes, the third 60, then 120.
    advance(1);
    serve(429, "", {{"Retry-After", "-5"}});
    int sent = 1;
    for (const int pause : {30, 60, 120, 120}) {
        SCOPED_TRACE(pause);
        fetch();
        ASSERT_EQ(requestCount(), std::size_t(++sent));
        advance(pause - 1);
        fetch();
        EXPECT_EQ(requestCount(), std::size_t(sent)) << "asked within the back-off";
        advance(1);
    }

    // Retry-After in seconds; a good answer ends the back-off.
    serve(429, "", {{"Retry-After", "300"}});
    fetch();
    advance(5);
    serve(200, week());
    fetch();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(form.ListView1->rows().size(), 13u);
}

TEST_F(LiveCalendar, AFailedWriteKeepsThePreviousCopy) {
    serve(200, week());
    fetch();
    const QByteArray kept = storedCopy();
    ASSERT_TRUE(kept.contains("<forecast>56.8</forecast>"));

    // A directory where the temporary file should go.
    const WeeklyCopyFile file(test::settingsFor(server.baseUrl(), folder.path()).cacheFolder);
    ASSERT_TRUE(QDir().mkpath(file.temporaryPath()));
    advance(15);
    serve(200, revisedWeek());
    fetch();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(form.ListView1->rows()[3].subItems[3], "57.0") << "the new export is shown";
    EXPECT_TRUE(form.statusText().startsWith("* Times are listed GMT. Fetched " + shownTime(clock) +
                                             ". The copy could not be kept (Cannot write file "))
        << form.statusText().toStdString();
    EXPECT_TRUE(form.statusText().endsWith("; the previous copy stays."));
    EXPECT_EQ(storedCopy(), kept);
}

TEST_F(LiveCalendar, ACopyThatCannotBeReadBackCountsAsNone) {
    serve(200, week());
    fetch();
    const QByteArray kept = storedCopy();
    const struct {
        const char *name;
        QByteArray bytes;
    } broken[] = {
        {"truncated", kept.left(kept.size() - 40)},
        {"another file", week()},
        {"cut export inside",
         kept.left(kept.indexOf("document ")) + "document 100\n" + week().left(100)},
    };
    for (const auto &c : broken) {
        SCOPED_TRACE(c.name);
        QFile copy(path("cache/weekly-calendar.copy"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(c.bytes);
        copy.close();
        const std::size_t before = requestCount();
        fetch();
        EXPECT_EQ(requestCount(), before + 1) << "a fresh copy would have sent none";
        EXPECT_EQ(server.requests().back().header("If-None-Match"), "");
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        // Replaced by the good download.
        EXPECT_TRUE(storedCopy().startsWith("Vantreel weekly calendar copy 1\n"));
        EXPECT_TRUE(storedCopy().endsWith(week()));
    }
}

TEST_F(LiveCalendar, LastWeeksCopySaysSo) {
    serve(200, week());
    fetch();

    // Saturday 23:59 in New York (Sunday 04:59 GMT) is still the export's week.
    clock = QDateTime(QDate(2027, 1, 10), QTime(4, 59), QTimeZone::utc());
    serve(503, "");
    fetch();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QString nextTry = shownTime(clock.addSecs(15 * 60)).right(5);
    EXPECT_EQ(form.statusText(), "Refused by the server (HTTP 503), next try " + nextTry +
                                     "; showing the copy of " + shownTime(monday) + ".");

    // At midnight in New York it is last week's; the server's pause still holds.
    advance(1);
    form.ListView1->setRows({});
    fetch();
    EXPECT_EQ(requestCount(), 2u);
    EXPECT_EQ(form.ListView1->rows().size(), 13u);
    EXPECT_EQ(form.statusText(), "Refused by the server (HTTP 503), next try " + nextTry +
                                     "; showing the copy of " + shownTime(monday) +
                                     ". The calendar shown is last week's.");
}

TEST_F(LiveCalendar, ARefreshKeepsTheViewAndUpdatesTheOpenPanel) {
    serve(200, week());
    fetch();
    form.resize(700, 300); // small enough to scroll
    form.show();
    form.ComboBox2->setCurrentIndex(form.ComboBox2->findText("1/4/2027"));
    form.ComboBox3->setCurrentIndex(1); // USD/JPY
    form.Ec6->trigger();
    TForm2 &panel = *forms.Form2;
    ASSERT_TRUE(panel.isVisible());
    ASSERT_EQ(panel.ListView2->rows().size(), 2u); // the holiday and the S&P figure
    form.ListView1->selectRow(7);
    form.ListView1->verticalScrollBar()->setValue(3);
    const int scroll = form.ListView1->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);

    // Before the hour nothing is asked.
    advance(59);
    serve(200, revisedWeek());
    form.checkWeeklyRefresh();
    EXPECT_EQ(requestCount(), 1u);

    advance(1);
    form.checkWeeklyRefresh();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(requestCount(), 2u);
    EXPECT_EQ(form.ListView1->rows()[3].subItems[3], "57.0");
    EXPECT_EQ(form.ComboBox2->currentText(), "1/4/2027");
    EXPECT_EQ(form.ComboBox3->currentText(), "USD/JPY");
    EXPECT_EQ(form.ListView1->selectedIndex(), 7);
    EXPECT_EQ(form.ListView1->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(panel.ListView2->rows()[1].subItems[3], "57.0");
    EXPECT_EQ(form.statusText(), "* Times are listed GMT. Fetched " + shownTime(clock) + ".");

    // A refresh that fails changes nothing but the status line.
    advance(60);
    serve(429, "");
    const ListRows rows = form.ListView1->rows();
    form.checkWeeklyRefresh();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(requestCount(), 3u);
    EXPECT_EQ(form.ListView1->rows(), rows);
    EXPECT_EQ(form.ListView1->selectedIndex(), 7);
    EXPECT_TRUE(form.statusText().startsWith("Refused by the server (HTTP 429), next try "));

    // A new week asks at once, once the back-off allows it.
    clock = QDateTime(QDate(2027, 1, 10), QTime(5, 0), QTimeZone::utc());
    serve(200, week());
    form.checkWeeklyRefresh();
    EXPECT_EQ(requestCount(), 4u);
    advance(1);
    form.checkWeeklyRefresh();
    EXPECT_EQ(requestCount(), 4u) << "the new week has been fetched";

    // The next week asks once, also when that fails.
    clock = QDateTime(QDate(2027, 1, 17), QTime(5, 0), QTimeZone::utc());
    serve(500, "");
    form.checkWeeklyRefresh();
    EXPECT_EQ(requestCount(), 5u);
    EXPECT_TRUE(form.statusText().startsWith("HTTP 500 "));
    advance(1);
    form.checkWeeklyRefresh();
    EXPECT_EQ(requestCount(), 5u);

    // Another list ends the refreshing.
    form.ListView1->setRows({});
    advance(120);
    form.checkWeeklyRefresh();
    EXPECT_EQ(requestCount(), 5u);
}

TEST_F(LiveCalendar, HolidaysStandInThePanelTheDayStripAndTheScript) {
    serve(200, week());
    fetch();
    form.ComboBox2->setCurrentIndex(form.ComboBox2->findText("1/4/2027"));
    form.ComboBox3->setCurrentIndex(form.ComboBox3->findText("All"));
    form.Ec6->trigger();
    TForm2 &panel = *forms.Form2;
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(panel.ListView2->rows().size(), 3u);
    EXPECT_EQ(panel.ListView2->rows()[0],
              (ListRow{"1/4/2027", {"All Day", "JPN", "Bank Holiday", "", ""}}));
    EXPECT_EQ(panel.ListView2->rowMark(0).description, "Holiday");
    EXPECT_EQ(panel.ListView2->rowMark(0).colour, impactColour(EventImpact::Holiday));

    // The holiday stands in the band above the hours, the timed events on them.
    const DayStrip &strip = *panel.dayStrip;
    ASSERT_EQ(strip.untimedTicks().size(), 1u);
    EXPECT_EQ(strip.untimedTicks()[0].code, "JPN All Day");
    EXPECT_EQ(strip.untimedTicks()[0].event.row, 0);
    EXPECT_TRUE(strip.untimedTicks()[0].toolTip.startsWith("Bank Holiday\n"));
    EXPECT_TRUE(strip.untimedTicks()[0].toolTip.endsWith("\nHoliday"));
    ASSERT_EQ(strip.ticks().size(), 2u);
    EXPECT_LT(strip.bandRect(0).bottom(), strip.tickRect(0).top());
    EXPECT_TRUE(strip.accessibleDescription().endsWith("; without a time: JPN All Day Holiday"));

    // An empty time is a label of its code alone.
    form.ComboBox2->setCurrentIndex(form.ComboBox2->findText("1/6/2027"));
    form.Ec6->trigger();
    ASSERT_EQ(strip.untimedTicks().size(), 1u);
    EXPECT_EQ(strip.untimedTicks()[0].code, "CNY");
    EXPECT_TRUE(strip.ticks().empty());

    // The script marks the timed events only, and says what it left out.
    form.ComboBox2->setCurrentIndex(form.ComboBox2->findText("1/4/2027"));
    form.Cs1->trigger();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QString script = forms.Form3->Memo1->text();
    EXPECT_TRUE(script.contains("{Without a time, not marked: 1 event on 1/4/2027}\r\n"));
    EXPECT_TRUE(script.contains("{Description: ECB President Lagarde Speaks}"));
    EXPECT_TRUE(script.contains("Hour2 := "));
    EXPECT_FALSE(script.contains("Hour3 := "));
    EXPECT_FALSE(script.contains("Bank Holiday"));
    EXPECT_FALSE(script.contains("All Day"));
}

// The address and how often the program asks come from the settings file.
TEST(LiveCalendarSettings, TheAddressAndTheIntervalsAreSettings) {
    test::LocalHttpServer server;
    QTemporaryDir folder;
    const test::OwnSettingsFolder ownSettings(folder.filePath("config"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath("config/Vantreel")));
    QFile conf(folder.filePath("config/Vantreel/Vantreel.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Addresses]\nweeklyCalendarUrl=" + server.url("/moved/week.xml").toUtf8() +
               "\n[Weekly]\nfreshMinutes=6\nrefreshMinutes=5\n");
    conf.close();
    server.addRoute("/moved/week.xml", 200, week());

    test::ProgramWindows program(test::settingsFor(server.baseUrl(), folder.path()));
    const QStringList &errors = program.errors.messages;
    TForm1 &form = program.form;
    QDateTime clock(QDate(2027, 1, 4), QTime(10, 0), QTimeZone::utc());
    form.setClock([&] { return clock; });

    form.Ec7->trigger();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/moved/week.xml");

    // Fresh for six minutes.
    clock = clock.addSecs(5 * 60);
    form.Ec7->trigger();
    EXPECT_EQ(server.requests().size(), 1u);
    clock = clock.addSecs(60);
    form.Ec7->trigger();
    EXPECT_EQ(server.requests().size(), 2u);

    // A refresh every five minutes is below the floor: every fifteen.
    clock = clock.addSecs(14 * 60);
    form.checkWeeklyRefresh();
    EXPECT_EQ(server.requests().size(), 2u);
    clock = clock.addSecs(60);
    form.checkWeeklyRefresh();
    EXPECT_EQ(server.requests().size(), 3u);
}

// A connection that nobody answers: the copy is shown as offline, and without one the
// box says so. The program has its own address here, so it has its own services.
TEST(LiveCalendarOffline, AHostThatRefusesTheConnectionIsOffline) {
    test::LocalHttpServer server;
    QTemporaryDir folder;
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    Settings settings = test::settingsFor(server.baseUrl(), folder.path());
    settings.weeklyCalendarUrl = QStringLiteral("http://127.0.0.1:%1/week.xml").arg(port);

    // A copy of this address from an hour ago.
    WeeklyCopy copy;
    copy.url = settings.weeklyCalendarUrl.toStdString();
    const QDateTime fetched(QDate(2027, 1, 4), QTime(9, 0), QTimeZone::utc());
    copy.fetched = Instant(std::chrono::seconds(fetched.toSecsSinceEpoch()));
    copy.document = week().toStdString();
    const WeeklyCopyFile file(settings.cacheFolder);

    test::ProgramWindows program(settings);
    QStringList &errors = program.errors.messages;
    const QStringList &details = program.errors.details;
    TForm1 &form = program.form;
    form.setClock([&] { return fetched.addSecs(3600); });

    form.Ec7->trigger();
    EXPECT_EQ(errors, QStringList{"Chyba připojení!!"});
    EXPECT_EQ(details, QStringList{"Offline (Connection refused)\n" + settings.weeklyCalendarUrl});

    ASSERT_EQ(file.write(copy), QString());
    errors.clear();
    form.Ec7->trigger();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(form.ListView1->rows().size(), 13u);
    EXPECT_EQ(form.statusText(),
              "Offline (Connection refused); showing the copy of " + shownTime(fetched) + ".");
}

} // namespace
} // namespace vantreel
