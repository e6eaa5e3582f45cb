/*
 * Runs the Ec6 command from a calendar import to the filled panel. A page is imported, a date and
 * a pair are set in the main window's boxes, the command is triggered, and then the panel's rows,
 * its day strip and the text written to data.txt are compared with the expected ones. The import
 * has to come first, since the panel selects from the events it brought. Further cases cover a
 * panel made late, typed pairs, the striping of rows, the removal of working files, and a data.txt
 * that cannot be created.
 */
#include "app/DayStrip.h"
#include "tests/app/CalendarWindowFixture.h"

#include <QDir>

namespace vantreel {
namespace {

using test::calendarPage;

// Holds a reference to the panel, so the panel exists from the fixture's construction on. A case
// about the time before that needs another fixture, as PanelOnFirstUse is.
class IndicatorPanel : public test::CalendarWindow {
protected:
    // The members below are initialised before this body runs, so panel is already bound here. The
    // handler runs on each reset of the list's model and keeps the file's content as it was at the
    // latest fill.
    IndicatorPanel() {
        // "data.txt" is gone once the command returns; read it when the panel fills.
        QObject::connect(&panel.ListView2->model(), &QAbstractItemModel::modelReset,
                         [this] { selectedTexts = contentOf("data.txt"); });
    }

    // One row for each rule of the selection: three codes on day 12, the same day in another
    // month, another day, and a code in lower case. A failed ASSERT leaves only this function; the
    // calling test goes on.
    void importEvents() {
        import(calendarPage({
            test::headingRow,
            {"1/12/2006", "08:30", "US", "US event", "0.5%", "0.3%"},
            {"1/12/2006", "09:00", "EU", "EU event", "1", "2"},
            {"1/12/2006", "10:00", "JPN", "JPN event", "1", "2"},
            {"2/12/2006", "11:00", "US", "other month", "1", "2"},
            {"1/13/2006", "12:00", "US", "other day", "1", "2"},
            {"1/12/2006", "13:00", "us", "lower case", "1", "2"},
        }));
        ASSERT_TRUE(errors.isEmpty());
    }

    // The pair is an index into the box: 0 is EUR/USD, 1 USD/JPY, 3 USD/CHF and 4 All. The date is
    // set as edit text, so it need not be one of the box's entries.
    void showPanel(const QString &date, int pair) {
        form.ComboBox2->setEditText(date);
        form.ComboBox3->setCurrentIndex(pair);
        form.Ec6->trigger();
    }

    // A row's caption is the date and its sub-items start with the time and the code, so index 2
    // is the description: "US event" for the first imported row. A row with fewer sub-items makes
    // at() throw.
    [[nodiscard]] std::vector<std::string> descriptions() const {
        std::vector<std::string> texts;
        for (const ListRow &row : panel.ListView2->rows())
            texts.push_back(row.subItems.at(2));
        return texts;
    }

    // What importEvents gives for 1/12/2006 and USD/CHF: the panel's rows and "data.txt".
    const ListRows usdChfRows{{"1/12/2006", {"08:30", "US", "US event", "0.5%", "0.3%"}},
                              {"2/12/2006", {"11:00", "US", "other month", "1", "2"}}};
    // Six lines for each event, with the time before the date although the list has the date
    // first. Three lines of a single blank close the file, and they are there even when no event
    // was selected.
    const QByteArray usdChfTexts =
        "08:30\r\n1/12/2006\r\nUS\r\nUS event\r\n0.5%\r\n0.3%\r\n"
        "11:00\r\n2/12/2006\r\nUS\r\nother month\r\n1\r\n2\r\n \r\n \r\n \r\n";

    TForm2 &panel = *forms.Form2;
    QByteArray selectedTexts;
};

// The panel is made when it is first shown: until then nothing of it exists, and then its day
// strip runs on the clock the main window was given before, as one made at start does.
class PanelOnFirstUse : public test::CalendarWindow {};

// The clock is set before anything touches Form2, as the case is about a panel made afterwards.
// Nine o'clock is minute 9 * 60 = 540 of the day, and the strip's mark must stand at that minute's
// x.
TEST_F(PanelOnFirstUse, RunsOnTheMainWindowsClock) {
    form.setClock([] { return QDateTime(QDate(2006, 1, 12), QTime(9, 0), Qt::UTC); });
    import(calendarPage({test::headingRow, { "1/12/2006", "08:30", "US", "US event", "1", "2" }}));
    ASSERT_TRUE(errors.isEmpty());
    // made() looks without making the panel; going through -> here would spoil the check.
    EXPECT_EQ(forms.Form2.made(), nullptr);
    form.ComboBox2->setEditText("1/12/2006");
    form.Ec6->trigger();
    ASSERT_NE(forms.Form2.made(), nullptr);
    EXPECT_TRUE(forms.Form2->isVisible());
    const DayStrip &strip = *forms.Form2->dayStrip;
    ASSERT_TRUE(strip.nowX().has_value());
    EXPECT_EQ(*strip.nowX(), strip.xOfMinute(9 * 60));
}

// Only the middle part of the date counts: "7/12/2007" finds the rows of 1/12/2006 and 2/12/2006,
// and "x/13/" finds the one of 1/13/2006. An empty date selects nothing, even under All.
TEST_F(IndicatorPanel, ShowsTheEventsOfTheDayAndPair) {
    importEvents();
    const struct {
        const char *name;
        QString date;
        int pair;
        std::vector<std::string> descriptions;
    } cases[] = {
        {"EUR/USD, other month same day taken",
         "1/12/2006",
         0,
         {"US event", "EU event", "other month"}},
        {"USD/JPY takes US and JPN", "1/12/2006", 1, {"US event", "JPN event", "other month"}},
        {"USD/CHF", "7/12/2007", 3, {"US event", "other month"}},
        {"lower-case code only under All",
         "1/12/2006",
         4,
         {"US event", "EU event", "JPN event", "other month", "lower case"}},
        {"typed date", "x/13/", 0, {"other day"}},
        {"empty date box", "", 4, {}},
    };
    // The cases share one panel, so each also shows that a fill replaces the rows before it: the
    // last must empty a list that held "other day".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        showPanel(c.date, c.pair);
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_EQ(descriptions(), c.descriptions);
        EXPECT_TRUE(panel.isVisible());
    }
}

TEST_F(IndicatorPanel, TypedPairCountsWithoutReturn) {
    import(calendarPage({
        test::headingRow,
        {"1/12/2006", "08:30", "US", "US event", "1", "2"},
        {"1/12/2006", "09:00", "EU", "EU event", "1", "2"},
        {"1/12/2006", "10:00", "UK", "UK event", "1", "2"},
        {"1/12/2006", "11:00", "CH", "CH event", "1", "2"},
    }));
    const std::vector<std::string> all = {"US event", "EU event", "UK event", "CH event"};
    const struct {
        QString typed;
        std::vector<std::string> descriptions;
    } cases[] = {
        {"GBP/USD", {"US event", "UK event"}},
        {"xyz", all},
        {"gbp/usd", {"US event", "UK event"}}, // a typed pair, in any letter case
        {"EUR/CHF", {"EU event", "CH event"}}, // a typed pair the box does not list
        {"EUR/USD ", all},                     // no pair: all, as any other text
        {"", all},
        {"EUR/USD", {"US event", "EU event"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Back to EUR/USD each time. A typed text that went unnoticed would then give the US and
        // EU events, which fails each case but the last.
        form.ComboBox3->setCurrentIndex(0);
        typePair(c.typed);
        form.Ec6->trigger();
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_EQ(descriptions(), c.descriptions);
    }
}

// No imported row has day 31. selectedTexts starts empty and is set only by the reset handler, so
// the three blank lines also prove that the model is reset for an empty selection.
TEST_F(IndicatorPanel, NoMatchShowsAnEmptyPanel) {
    importEvents();
    showPanel("1/31/2006", 4);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.ListView2->rows().empty());
    EXPECT_EQ(selectedTexts, " \r\n \r\n \r\n");
}

// USD/CHF gives two rows, both US, as the import has no CH event; day 13 gives one. The whole rows
// are compared here, not just the descriptions.
TEST_F(IndicatorPanel, OneAndTwoRowsWithAllSixColumns) {
    importEvents();
    showPanel("1/12/2006", 3);
    EXPECT_EQ(panel.ListView2->rows(), usdChfRows);
    EXPECT_EQ(selectedTexts, usdChfTexts);

    showPanel("1/13/2006", 0);
    EXPECT_EQ(panel.ListView2->rows(),
              (ListRows{{"1/13/2006", {"12:00", "US", "other day", "1", "2"}}}));
    // The six columns of the event, then the count of its headlines.
    ASSERT_EQ(panel.ListView2->model().columns().size(), 7);
    // The date caption and five sub-items fill columns 0 to 5, so the count is column 6. The
    // ASSERT above keeps this index in range.
    EXPECT_EQ(panel.ListView2->model().columns()[6].caption, "Headlines");
}

// The panel reads the import's events, not the main list: whatever rows the list takes
// after the import (a feed's, none), the panel and its strip show the import's.
TEST_F(IndicatorPanel, ReadsTheImportWhateverTheMainListShows) {
    importEvents();
    // The second and third rows hold a day 12 and the code US in other columns than an imported
    // event does, so a panel that read the list could pick them up.
    const ListRows news = {{"Autor:", {"name", "mailto:x", "2006.1.12"}},
                           {"News", {"x/12/y", "US", "http://x"}},
                           {"08:30", {"1/12/2006", "US", "Sales", "1", "2"}}};
    const ListRows none;
    for (const ListRows *rows : {&news, &none}) {
        SCOPED_TRACE(rows->size());
        form.ListView1->setRows(*rows);
        showPanel("1/12/2006", 3);
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_EQ(panel.ListView2->rows(), usdChfRows);
        EXPECT_EQ(selectedTexts, usdChfTexts);
        // One tick for each selected event, at 08:30 and 11:00.
        EXPECT_EQ(panel.dayStrip->ticks().size(), 2u);

        // The open panel follows the pair from the events it was given.
        form.ComboBox3->setCurrentIndex(1);
        // Ec6 is not triggered again: the change of the box alone must refill the panel, now with
        // the JPN event. The next pass sets the pair back to 3 through showPanel.
        EXPECT_EQ(descriptions(),
                  (std::vector<std::string>{"US event", "JPN event", "other month"}));
    }
}

TEST_F(IndicatorPanel, StripesEvenRowsInThePalettesStripe) {
    importEvents();
    showPanel("1/12/2006", 4);
    const RowListModel &model = panel.ListView2->model();
    const QColor stripe = stripeColor(panel.ListView2->palette());
    // Were the stripe the same as the base colour, the colour check below would prove nothing
    // about what a person sees.
    ASSERT_NE(stripe, panel.ListView2->palette().color(QPalette::Base));
    ASSERT_EQ(model.rowCount(), 5);
    for (int row = 0; row < model.rowCount(); ++row) {
        SCOPED_TRACE(row);
        // Rows 0, 2 and 4 carry the stripe. Rows 1 and 3 give an invalid variant, which leaves the
        // background to the view.
        const QVariant brush = model.data(model.index(row, 3), Qt::BackgroundRole);
        if (row % 2 == 0)
            EXPECT_EQ(brush.value<QColor>(), stripe);
        else
            EXPECT_FALSE(brush.isValid());
        EXPECT_FALSE(model.data(model.index(row, 3), Qt::ForegroundRole).isValid());
    }
}

TEST_F(IndicatorPanel, ClearsAwayTheWorkingFiles) {
    importEvents();
    place("data.txt");
    placeCalendarFiles();
    // Makes sure there is something to remove, or the check after the command would pass without
    // any deletion.
    ASSERT_TRUE(anyWorkingFileLeft());
    showPanel("1/12/2006", 0);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(anyWorkingFileLeft());
    // Qt gives null once each override cursor has been restored, so a busy cursor left behind
    // would show here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Nothing to delete is no error either.
    showPanel("1/12/2006", 0);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(IndicatorPanel, UnwritableSelectionKeepsThePanelAsItWas) {
    importEvents();
    showPanel("1/12/2006", 3);
    // A copy, taken before the second attempt, to compare the list with afterwards.
    const ListRows shown = panel.ListView2->rows();
    panel.hide();
    import(calendarPage({test::headingRow, { "1/12/2006", "08:30", "US", "new", "1", "2" }}));
    // A directory of that name makes the creation of the file fail whatever rights the user has,
    // unlike a read-only folder, which root could still write to.
    ASSERT_TRUE(QDir(folder.path()).mkdir("data.txt"));

    showPanel("1/12/2006", 4);

    EXPECT_EQ(errors, QStringList{"Cannot create file " + path("data.txt") + ": Is a directory"});
    EXPECT_FALSE(cursorBusyAtReport());
    EXPECT_EQ(panel.ListView2->rows(), shown);
    // The panel was hidden before the attempt, and a failed command must not bring it up. The
    // calendar files are removed all the same.
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(QFile::exists(path("calendar.html")));
    EXPECT_FALSE(QFile::exists(path("local2.html")));
}

} // namespace
} // namespace vantreel
