/*
 * Checks how the calendar import carries a served page into the list, the status text, the date
 * box and the indicator panel, and what it leaves alone when a step fails. A test puts an answer
 * on the local server, triggers the command and checks the widgets at once, because the command
 * returns only when its download has ended. The page is stored as calendar.html and its table as
 * local2.html, so a directory or link placed under either name makes just that step fail. Failure
 * tests start with a good import and compare the later state with it. One test builds its own
 * windows, as its server address and size limit must be in the settings before the windows exist.
 */
#include "tests/app/CalendarWindowFixture.h"
#include "tests/support/StatusBarReading.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace vantreel {
namespace {

using test::calendarPage;
using test::CalendarWindow;
using test::itemsOf;
using test::PageEvent;
using test::pageWithTable;

TEST_F(CalendarWindow, ImportFillsTheListStatusAndDateBox) {
    import(calendarPage({
        test::headingRow,
        {"1/12/2006", "13:30", "US", "Retail Sales", "0.5%", "0.3%"},
        {"1/12/2006", "15:00", "EU", "ECB Rate", "2.25%", "2.25%"},
        {"1/13/2006", "8:30", "UK", "PPI", "-", "0.1%"},
    }));

    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The page gives date before time, while a list row has the time as its caption and the date
    // as its first sub-item. The heading row passes through the same swap and stays as row 0.
    EXPECT_EQ(form.ListView1->rows(),
              (ListRows{{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
                        {"13:30", {"1/12/2006", "US", "Retail Sales", "0.5%", "0.3%"}},
                        {"15:00", {"1/12/2006", "EU", "ECB Rate", "2.25%", "2.25%"}},
                        {"8:30", {"1/13/2006", "UK", "PPI", "-", "0.1%"}}}));
    EXPECT_EQ(form.statusText(), "* Times are listed GTM.");
    // The heading row's "Date" is not offered as a date, and the two events of 1/12/2006 share one
    // entry.
    EXPECT_EQ(itemsOf(*form.ComboBox2), QStringList({"1/12/2006", "1/13/2006"}));
    EXPECT_EQ(form.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(form.ComboBox2->currentText(), "1/12/2006");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The working files serve the import alone.
    EXPECT_FALSE(anyWorkingFileLeft());
}

// On the way to "Indicator panel" the menu's hints must not wipe the note on times.
TEST_F(CalendarWindow, StatusTextStaysWhileTheMenuIsOpen) {
    // The menu can only be opened and pointed at once the window is on the screen.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));

    test::pointAtMenuItem(form.MainMenu1, form.ggg1, form.Ec6);
    EXPECT_TRUE(form.ggg1->isVisible());
    EXPECT_EQ(form.statusText(), "* Times are listed GTM.");
    // The next-event label stands at the bar's right: the week of 2006 has none to come.
    const QStringList bar{"* Times are listed GTM.", "No upcoming event"};
    EXPECT_EQ(test::readStatusBar(form.StatusBar1), bar);
    form.ggg1->close();
    EXPECT_EQ(test::readStatusBar(form.StatusBar1), bar);
}

// The second page has the start marker but no end marker. That counts as a page without events,
// not as an error: even the heading row goes, and the note on times is still set.
TEST_F(CalendarWindow, PageWithoutEndMarkerEmptiesTheListAndTheDateBox) {
    import(calendarPage({
        test::headingRow,
        {"1/12/2006", "13:30", "US", "Sales", "1", "2"},
        {"1/12/2006", "14:00", "US", "Other", "1", "2"},
    }));
    ASSERT_EQ(form.ComboBox2->count(), 1);
    // The first import already set the note on times, so without this other text the check below
    // could not tell whether the second import wrote it again.
    form.setStatusText("before");

    import("<html><!--- START MAIN CONTENT --->\n<table>\n<tr><td>x</td></tr>\n</table></html>");

    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(form.ListView1->rows().empty());
    EXPECT_EQ(form.statusText(), "* Times are listed GTM.");
    EXPECT_EQ(form.ComboBox2->count(), 0);
    EXPECT_EQ(form.ComboBox2->currentText(), "");
}

// Cells left over after the last full group of six are dropped: 8 cells give one row and lose c6
// and c7, 14 give two rows and lose c12 and c13. Each import replaces the rows of the case before.
TEST_F(CalendarWindow, EveryCompleteGroupOfSixCellsBecomesARow) {
    const struct {
        int cells;
        std::size_t rows;
    } cases[] = {{7, 1}, {8, 1}, {12, 2}, {13, 2}, {14, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells");
        std::vector<std::string> lines;
        for (int i = 0; i < c.cells; ++i)
            lines.push_back("<td>c" + std::to_string(i) + "</td>");
        import(pageWithTable(lines));
        // Must stop the test on a mismatch, since back() below is undefined on an empty list.
        ASSERT_EQ(form.ListView1->rows().size(), c.rows);
        // The last row starts at cell rows * 6 - 6. With two rows that is c6, the date, so the
        // caption is c7, the time, and c8 to c11 follow.
        EXPECT_EQ(
            form.ListView1->rows().back(),
            (ListRow{"c" + std::to_string(c.rows * 6 - 5),
                     {"c" + std::to_string(c.rows * 6 - 6), "c" + std::to_string(c.rows * 6 - 4),
                      "c" + std::to_string(c.rows * 6 - 3), "c" + std::to_string(c.rows * 6 - 2),
                      "c" + std::to_string(c.rows * 6 - 1)}}));
    }
}

// The cell holding only a space is skipped rather than kept as an empty field. Seven cells thus
// become six, exactly one row, and "US" lands under Pair. A cell may also stand on a later line
// than the start of its row.
TEST_F(CalendarWindow, EmptyCellMovesTheLaterCellsUp) {
    import(pageWithTable({"<tr><td>Date</td><td>Time</td><td>Pair</td><td>Description</td>"
                          "<td>Forecast</td><td>Previous</td></tr>",
                          "<tr><td>1/12/2006</td><td>13:30</td><td> </td><td>US</td>",
                          "<td>Retail Sales</td><td>0.5%</td><td>0.3%</td></tr>"}));
    EXPECT_EQ(form.ListView1->rows(),
              (ListRows{{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
                        {"13:30", {"1/12/2006", "US", "Retail Sales", "0.5%", "0.3%"}}}));
}

// A failed download of any kind leaves the rows, the status text and the date box of the
// last import as they were, and no working file.
TEST_F(CalendarWindow, FailedDownloadKeepsTheRowsAndReportsInCzechWithTheReason) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));
    const ListRows rows = form.ListView1->rows();
    const QString url = server.url(test::calendarTarget);
    const struct {
        int status;
        QString reason;
    } cases[] = {
        {404, "HTTP 404 Not Found"},
        {204, "Empty answer (HTTP 204 No Content)"},
        {200, "Empty answer (HTTP 200 OK)"}, // 200 without a body
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // Both names refer to the recorder's own lists, which grow with each report. Clearing them
        // lets every case expect exactly one entry.
        errors.clear();
        details.clear();
        form.setStatusText("before");
        server.addRoute(test::calendarTarget, c.status, {});

        // Triggered directly, because import() would first put a page with status 200 on the
        // route.
        form.Ec1->trigger();

        EXPECT_EQ(errors, QStringList{"Chyba připojení!!"});
        EXPECT_EQ(details, QStringList{c.reason + '\n' + url});
        // This is also false when nothing was reported at all, so it only means something together
        // with the check of the errors above.
        EXPECT_FALSE(cursorBusyAtReport());
        EXPECT_EQ(form.ListView1->rows(), rows);
        EXPECT_EQ(form.statusText(), "before");
        EXPECT_EQ(itemsOf(*form.ComboBox2), QStringList{"1/12/2006"});
        EXPECT_FALSE(anyWorkingFileLeft());
    }
}

TEST_F(CalendarWindow, CancelledDownloadIsNoErrorAndKeepsTheImport) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));
    const ListRows rows = form.ListView1->rows();
    server.addSilence(test::calendarTarget);
    // Queued before the trigger, which blocks until the download ends. The timer fires in the
    // event loop that runs meanwhile, so Escape arrives while the server is still silent.
    QTimer::singleShot(0, [this] { QTest::keyClick(form.ListView1, Qt::Key_Escape); });

    form.Ec1->trigger();

    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The status text is the only notice of a cancelled download, and it replaces the note on
    // times.
    EXPECT_EQ(form.statusText(), "Download cancelled.");
    EXPECT_EQ(form.ListView1->rows(), rows);
    EXPECT_EQ(itemsOf(*form.ComboBox2), QStringList{"1/12/2006"});
    EXPECT_FALSE(anyWorkingFileLeft());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CalendarWindow, UnwritableTableKeepsTheRows) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));
    const ListRows rows = form.ListView1->rows();
    // A directory of that name cannot be opened for writing, so the import fails after the page
    // has already been downloaded and stored.
    ASSERT_TRUE(QDir(folder.path()).mkdir("local2.html"));

    import(calendarPage({test::headingRow, { "1/13/2006", "14:00", "EU", "Other", "1", "2" }}));

    EXPECT_EQ(errors,
              QStringList{"Cannot create file " + path("local2.html") + ": Is a directory"});
    EXPECT_FALSE(cursorBusyAtReport());
    EXPECT_EQ(form.ListView1->rows(), rows);
    // The stored page is removed although the later step failed. anyWorkingFileLeft() would not do
    // here, as it would find the directory made above.
    EXPECT_FALSE(QFile::exists(path("calendar.html")));
}

// A disk that fills during the import: the table is written to a device that is always full.
// The error names the file and the system's reason, and the import leaves none of its files,
// so the next command has the room it had before.
TEST_F(CalendarWindow, FullDiskNamesTheFileAndLeavesNoWorkingFile) {
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        GTEST_SKIP() << "no /dev/full";
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));
    const ListRows rows = form.ListView1->rows();
    // Opening the link succeeds and only writing to it fails, hence "Cannot write" here against
    // "Cannot create" for the directory in the test before.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path("local2.html")));

    import(calendarPage({test::headingRow, { "1/13/2006", "14:00", "EU", "Other", "1", "2" }}));

    EXPECT_EQ(errors, QStringList{"Cannot write file " + path("local2.html") +
                                  ": No space left on device"});
    EXPECT_FALSE(cursorBusyAtReport());
    EXPECT_EQ(form.ListView1->rows(), rows);
    // QDir::System is needed to see a link to a device, which the other filters would pass over.
    // The list must be empty, so the link itself has to be gone too.
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// The page arrived but could not be stored: the connection was fine, so the error is the
// file's, with the address below it.
TEST_F(CalendarWindow, PageThatCannotBeStoredIsHeadedByTheFileError) {
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "US", "Sales", "1", "2" }}));
    const ListRows rows = form.ListView1->rows();
    ASSERT_TRUE(QDir(folder.path()).mkdir("calendar.html"));

    // The route still serves the page of the first import, so the download succeeds and storing it
    // is what fails.
    form.Ec1->trigger();

    EXPECT_EQ(errors,
              QStringList{"Cannot write file " + path("calendar.html") + ": Is a directory"});
    EXPECT_EQ(details, QStringList{server.url(test::calendarTarget)});
    EXPECT_FALSE(cursorBusyAtReport());
    EXPECT_EQ(form.ListView1->rows(), rows);
    // Lists files only, since the directory calendar.html made above is still there.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Windows of their own, over a site that cannot be reached and one whose page is larger than
// the limit these windows are given.
TEST(CalendarWindowAlone, RefusedConnectionOrTooLargePageKeepsTheAboutRow) {
    QString closedHost;
    {
        // The server lives just long enough to give its address. Once it is gone nothing listens
        // there, and a connection is refused.
        const test::LocalHttpServer gone;
        closedHost = gone.baseUrl();
    }
    test::LocalHttpServer big;
    big.addRoute(test::calendarTarget, 200, QByteArray(2048, ' '));
    const struct {
        QString host;
        QString reason;
    } cases[] = {
        {closedHost, "Connection refused"},
        {big.baseUrl(), "Too large (over 1 KB)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        QTemporaryDir folder;
        Settings settings = test::settingsFor(c.host, folder.path());
        // Set before the windows are built from these settings. The page of 2048 bytes exceeds it,
        // and the limit of 1024 bytes is what the reason gives as "over 1 KB".
        settings.downloadSizeLimit = 1024;
        test::ProgramWindows program(settings);
        const Forms &forms = program.forms;
        const test::RecordedErrors &reports = program.errors;

        forms.Form1->Ec1->trigger();

        EXPECT_EQ(reports.messages, QStringList{"Chyba připojení!!"});
        EXPECT_EQ(reports.details, QStringList{c.reason + '\n' + c.host + test::calendarTarget});
        EXPECT_EQ(reports.windows, QList<QPointer<QWidget>>{forms.Form1.get()});
        // No import has succeeded in these new windows, so the row they start with must still be
        // the only one.
        ASSERT_EQ(forms.Form1->ListView1->rows().size(), 1u);
        EXPECT_EQ(forms.Form1->ListView1->rows()[0].caption, "Autor:");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(forms.Form1->statusText().isEmpty());
        EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("calendar.html")));
    }
}

TEST_F(CalendarWindow, ShowsTheBytesByThePagesCharset) {
    // In windows-1250 these bytes are Š, č, í and š. The row keeps the bytes as they came, and
    // only the model's cell text is decoded.
    const PageEvent czech{"1/12/2006", "13:30", "CZ", "\x8Akoda \xE8\xED\x9Alo", "1", "2"};
    import(calendarPage({test::headingRow, czech}));
    EXPECT_EQ(form.ListView1->rows()[1].subItems[2], czech.description);
    EXPECT_EQ(form.ListView1->model().cellText(1, 3), QStringLiteral("Škoda číšlo"));

    // Entry 4 is "All", so the pair does not filter the event out of the panel.
    form.ComboBox3->setCurrentIndex(4);
    form.Ec6->trigger();
    // The panel has no heading row, so the event is row 0 here and row 1 in the main list.
    EXPECT_EQ(forms.Form2->ListView2->model().cellText(0, 3), QStringLiteral("Škoda číšlo"));

    const PageEvent utf8{"1/12/2006", "13:30", "CZ", "Škoda", "1", "2"};
    import(calendarPage({test::headingRow, utf8}, "<meta charset=\"utf-8\">"));
    EXPECT_EQ(form.ListView1->model().cellText(1, 3), QStringLiteral("Škoda"));
}

// A date whose bytes the page's character set cannot read still chooses its events: the date
// box keeps each date's bytes, while a typed date goes into bytes by that set.
TEST_F(CalendarWindow, ChoosesTheEventsOfADateItsCharsetCannotRead) {
    // The byte FF never occurs in valid UTF-8, so the text shown for this date cannot be turned
    // back into the same bytes. Matching events by that text would find none.
    const PageEvent event{"1/12\xFF/2006", "13:30", "US", "Sales", "1", "2"};
    import(calendarPage({test::headingRow, event}, "<meta charset=\"utf-8\">"));
    ASSERT_EQ(form.ComboBox2->count(), 1);
    form.ComboBox3->setCurrentIndex(4); // All
    form.Ec6->trigger();
    ASSERT_EQ(forms.Form2->ListView2->rowCount(), 1);
    EXPECT_EQ(forms.Form2->ListView2->rows()[0].caption, event.date);

    const PageEvent typed{"1/13/2006", "8:30", "UK", "PPI", "-", "0.1%"};
    import(calendarPage({test::headingRow, event, typed}, "<meta charset=\"utf-8\">"));
    // The edit alone refreshes the panel, without another trigger of Ec6. The import had selected
    // the unreadable date, so the caption checked below can only come from the typed one.
    form.ComboBox2->setEditText(QStringLiteral("1/13/2006"));
    ASSERT_EQ(forms.Form2->ListView2->rowCount(), 1);
    EXPECT_EQ(forms.Form2->ListView2->rows()[0].caption, typed.date);
}

// What the import reads off its events (the currency menu, the export) is read in the page's
// character set, whatever the list showed before it.
TEST_F(CalendarWindow, ReadsTheEventsInThePagesCharsetAfterAFeed) {
    server.addRoute("/feed.xml", 200, "<rss><channel><title>Feed</title></channel></rss>");
    form.ComboBox1->setEditText(server.url("/feed.xml"));
    form.Button1->click();
    // Makes sure that the list really went through a feed before the page is imported.
    ASSERT_EQ(form.ListView1->model().cellText(0, 0), "Feed");

    // "ČR" in windows-1250, a code the page writes as it is.
    import(calendarPage({test::headingRow, { "1/12/2006", "13:30", "\xC8R", "x", "1", "2" }}));
    QStringList currencies;
    for (QAction *item : form.currencyMenu->actions())
        if (!item->isSeparator())
            currencies << item->text();
    EXPECT_EQ(currencies, QStringList({"All", "ČR"}));
}

// The page's cells are HTML text: the lists show "&nbsp;" as a blank and
// "&amp;" as "&", while the rows, the date box and the panel's selection keep
// the page's own texts.
TEST_F(CalendarWindow, ShowsCellsWithHtmlEntitiesDecodedAndKeepsTheirTexts) {
    // A cell of "&nbsp;" counts as a cell, unlike one holding a plain space, so "1&#37;" stays in
    // the last column.
    const PageEvent event{"1/12/2006", "13:30", "US", "S&amp;P&nbsp;500", "&nbsp;", "1&#37;"};
    import(calendarPage({test::headingRow, event}));
    const RowListModel &list = form.ListView1->model();
    const QString nbsp(QChar(0xA0));
    EXPECT_EQ(list.data(list.index(1, 3), Qt::DisplayRole).toString(), "S&P" + nbsp + "500");
    EXPECT_EQ(list.data(list.index(1, 3), Qt::ToolTipRole).toString(), "S&P" + nbsp + "500");
    EXPECT_EQ(list.data(list.index(1, 4), Qt::DisplayRole).toString(), nbsp);
    EXPECT_EQ(list.data(list.index(1, 5), Qt::DisplayRole).toString(), "1%");
    // The stored text keeps its entities. Decoding happens only when the model hands out text for
    // display or for the tooltip.
    EXPECT_EQ(form.ListView1->rows()[1].subItems[2], event.description);

    form.ComboBox3->setCurrentIndex(4);
    form.Ec6->trigger();
    const RowListModel &panel = forms.Form2->ListView2->model();
    EXPECT_EQ(panel.data(panel.index(0, 3), Qt::DisplayRole).toString(), "S&P" + nbsp + "500");
    EXPECT_EQ(forms.Form2->ListView2->rows()[0].subItems[2], event.description);
}

// The feed's title holds escaped markup that is shown as plain "Feed". That treatment must end
// with the feed and not reach the calendar rows.
TEST_F(CalendarWindow, ShowsCellsAsTheyAreAfterAFeedShowedPlainText) {
    server.addRoute("/feed.xml", 200,
                    "<rss><channel><title>&lt;b&gt;Feed&lt;/b&gt;</title></channel></rss>");
    form.ComboBox1->setEditText(server.url("/feed.xml"));
    form.Button1->click();
    ASSERT_EQ(form.ListView1->model().cellText(0, 0), "Feed");

    // The caption and the first sub-item are the cells a feed shows as plain text.
    const PageEvent marked{"1/12/2006  &amp;", "R&amp;D  index", "US", "x", "1", "2"};
    import(calendarPage({test::headingRow, marked}));
    ASSERT_EQ(form.ListView1->rows()[1].caption, marked.time);
    // The entity and the double space would both change if the cell were still reduced to plain
    // text. cellText() gives the text before the entities are decoded for display.
    EXPECT_EQ(form.ListView1->model().cellText(1, 0), "R&amp;D  index");
    EXPECT_EQ(form.ListView1->model().cellText(1, 1), "1/12/2006  &amp;");
}

// Only neighbouring equal dates are merged: A, A, B, B, A gives A, B, A, so a date that returns
// later is offered again.
TEST_F(CalendarWindow, DateBoxOffersEachRunOfDatesOnce) {
    // Text typed before the import must give way to the first date of the new page.
    form.ComboBox2->setEditText("typed");
    import(calendarPage({
        test::headingRow,
        {"A", "1:00", "US", "a", "1", "2"},
        {"A", "2:00", "US", "b", "1", "2"},
        {"B", "3:00", "US", "c", "1", "2"},
        {"B", "4:00", "US", "d", "1", "2"},
        {"A", "5:00", "US", "e", "1", "2"},
    }));
    EXPECT_EQ(itemsOf(*form.ComboBox2), QStringList({"A", "B", "A"}));
    EXPECT_EQ(form.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(form.ComboBox2->currentText(), "A");
}

} // namespace
} // namespace vantreel
