/*
 * Checks the main window and the windows made with it, from the starting state through the menu,
 * drawing and layout to their destruction. A fixture builds the whole set of windows afresh for
 * each test, from settings that name a local address and a temporary folder. The tests then drive
 * the public members directly, and show a window only where visibility, geometry or painting
 * matters. The teardown test stands outside the fixture, because it has to destroy windows itself
 * and see what still happens on the way.
 */
#include "tests/support/MenuKeys.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestSettings.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

class MainWindow : public testing::Test {
protected:
    // Declared before the program, whose initialiser reads its path. Members are destroyed in
    // reverse order, so the folder also outlasts the windows.
    QTemporaryDir folder;
    test::ProgramWindows program{
        test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path())};
    Forms &forms = program.forms;
    TForm1 &form = program.form;

    // Collects the entries in their order, so one comparison covers the number, the texts and the
    // sequence.
    QStringList items(const QComboBox *box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
};

TEST_F(MainWindow, StartsWithTheAboutRowAndTheDefaults) {
    // Fatal on failure, since the next check indexes the first row.
    ASSERT_EQ(form.ListView1->rows().size(), 1u);
    EXPECT_EQ(form.ListView1->rows()[0],
              (ListRow{"Autor:", {"Jan Novák", "mailto:jan@vantreel.example", "2006.1.12"}}));
    // Column 0 is the row's caption, so column 1 is the first of its further texts. The accented
    // letter has to survive the conversion to a QString.
    EXPECT_EQ(form.ListView1->model().cellText(0, 1), QStringLiteral("Jan Novák"));

    EXPECT_EQ(items(form.ComboBox1), QStringList({"http://127.0.0.1:9/index2.php?option=com_rss",
                                                  "http://127.0.0.1:9/ec/ect.xml"}));
    EXPECT_EQ(form.ComboBox1->currentText(), "http://127.0.0.1:9/index2.php?option=com_rss");
    EXPECT_EQ(items(form.ComboBox3),
              QStringList({"EUR/USD", "USD/JPY", "GBP/USD", "USD/CHF", "All", "AUD/USD", "USD/CAD",
                           "NZD/USD", "EUR/GBP", "EUR/JPY", "GBP/JPY"}));
    EXPECT_EQ(form.ComboBox3->currentText(), "EUR/USD");
    EXPECT_EQ(form.ComboBox2->count(), 0);
    EXPECT_TRUE(form.ComboBox2->currentText().isEmpty());
    EXPECT_TRUE(form.statusText().isEmpty());
    EXPECT_TRUE(form.Label2->text().isEmpty());
    EXPECT_TRUE(form.Label3->text().isEmpty());
    EXPECT_EQ(form.Label5->text(), "Home page: http://127.0.0.1:9");
    EXPECT_EQ(form.Timer1->interval(), 1000);
    EXPECT_TRUE(form.Timer1->isActive());
}

TEST_F(MainWindow, OnlyTheMainWindowShowsAndCaptionsAreTheProgramsOwn) {
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(forms.Form2->isVisible());
    EXPECT_FALSE(forms.Form3->isVisible());
    EXPECT_EQ(form.windowTitle(), "Vantreel  ");
    EXPECT_EQ(forms.Form3->windowTitle(), "Economic event panel");
    EXPECT_EQ(forms.Form2->windowTitle(), "Economic event panel - in GTM times");
    EXPECT_EQ(form.Label1->text(), "URL adresa RRS kanálu:");
}

TEST_F(MainWindow, MenuTreeHoldsEveryCommand) {
    QStringList tree;
    // A top entry without a submenu adds only its own caption. The two leading spaces keep the
    // level in the flat list, so an item that moves to another menu or to the top fails the
    // comparison.
    for (QAction *top : form.MainMenu1->actions()) {
        tree << test::shownCaption(top->text());
        if (top->menu())
            for (QAction *item : top->menu()->actions())
                tree << "  " + test::shownCaption(item->text());
    }
    EXPECT_EQ(tree, QStringList({"Economic calendar",
                                 "  GTF",
                                 "  This week (Forex Factory)",
                                 "  US economic events",
                                 "  Upcoming events",
                                 "  MG Finance",
                                 "  ForexFactory",
                                 "  Indicator panel",
                                 "  Alerts",
                                 "  Times in",
                                 "  Export to calendar (.ics)…",
                                 "Economic indicators",
                                 "  US - analysys",
                                 "  E 12 - analysys",
                                 "  Crude Oil Chart",
                                 "  Gold Chart",
                                 "  Interest rates",
                                 "Create *.vtscr (calendar events)",
                                 "News",
                                 "  Yahoo Biz",
                                 "  Feeds…"}));
}

TEST_F(MainWindow, EvenRowsAreStripedFromTheFirstRowOn) {
    form.ListView1->setRows(ListRows(5, ListRow{"t", {"d", "u", "p"}}));
    // The reference is kept across the second setRows() below, so the list must go on using the
    // same model object.
    const RowListModel &model = form.ListView1->model();
    const QColor stripe = stripeColor(form.ListView1->palette());
    // With a stripe equal to Base the checks below could pass while no stripe is to be seen.
    ASSERT_NE(stripe, form.ListView1->palette().color(QPalette::Base));
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const QVariant background = model.data(model.index(row, 0), Qt::BackgroundRole);
        // Rows 0, 2 and 4 carry the stripe. Rows 1 and 3 give an invalid variant, which leaves
        // their background to the view.
        if (row % 2 == 0) {
            EXPECT_EQ(background.value<QColor>(), stripe);
        } else {
            EXPECT_FALSE(background.isValid());
        }
        EXPECT_FALSE(model.data(model.index(row, 0), Qt::ForegroundRole).isValid());
    }
    // This row has no further texts, yet its column 3 must be striped too, or the stripe would end
    // where the texts do.
    form.ListView1->setRows({ListRow{"new", {}}});
    EXPECT_EQ(model.data(model.index(0, 3), Qt::BackgroundRole).value<QColor>(), stripe);
}

TEST_F(MainWindow, ClockLineIsWrittenAtEachTick) {
    // Called directly rather than waited for. Only the fixed parts of the texts are compared, as
    // the time differs in every run.
    form.Timer1Timer();
    EXPECT_TRUE(form.Label2->text().startsWith("Datum: "));
    EXPECT_TRUE(form.Label3->text().startsWith("CET: "));
    EXPECT_TRUE(form.Label3->text().contains(". - GMT: "));
}

TEST_F(MainWindow, CaptionsAreNotClippedAndControlsDoNotOverlap) {
    // Full-length texts go in before the window is shown, so the layout is measured with the
    // labels filled.
    form.Label3->setText("CET: 23:59:59. - GMT: 22:59:59. - ET: 17:59:59.");
    form.Label2->setText("Datum: 28-12-2026");
    form.show();
    const QList<QWidget *> controls = {form.Label1,    form.ComboBox1, form.Button1, form.Label2,
                                       form.Label3,    form.Label6,    form.Label4,  form.ComboBox3,
                                       form.ComboBox2, form.Label5};
    for (QWidget *control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_GE(control->width(), control->minimumSizeHint().width());
        // geometry() is in the parent's coordinates, which match contentsRect() for controls
        // placed directly in Bevel1.
        EXPECT_TRUE(form.Bevel1->contentsRect().contains(control->geometry()));
        for (QWidget *other : controls) {
            if (other != control) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << other->objectName().toStdString();
            }
        }
    }
}

// The window starts without its month calendar, which is made on first use, here on a shown
// window: it is then the control the window would have started with, hidden, named and between
// "OK" and the date box in the tab order, and it is made only once.
TEST_F(MainWindow, MonthCalendarIsMadeOnFirstUseInItsPlace) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Has to come before any use of MonthCalendar1, because reading that member is what makes the
    // calendar.
    EXPECT_EQ(form.findChild<QCalendarWidget *>(), nullptr);

    QCalendarWidget *calendar = form.MonthCalendar1;
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(form.findChild<QCalendarWidget *>(), calendar);
    EXPECT_EQ(form.MonthCalendar1.get(), calendar);
    EXPECT_EQ(calendar->parentWidget(), form.Bevel1);
    EXPECT_EQ(calendar->objectName(), "MonthCalendar1");
    EXPECT_EQ(calendar->accessibleName(), "Moved event date");
    // isHidden() tells the calendar's own state, whatever its ancestors' visibility.
    EXPECT_TRUE(calendar->isHidden());

    // The focus chain also holds widgets that Tab passes over, so the walk skips whatever is not
    // of interest. Meeting ComboBox2 first means the calendar is in the wrong place. The chain is
    // a ring, so coming back to Button1 ends the loop if neither is found.
    QWidget *next = form.Button1->nextInFocusChain();
    while (next != calendar && next != form.ComboBox2 && next != form.Button1)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, calendar);
}

TEST_F(MainWindow, ClosingASecondaryWindowOnlyHidesIt) {
    forms.Form2->show();
    // Filled before closing: the row still being there afterwards shows that the same window was
    // kept, not made anew.
    forms.Form2->ListView2->setRows({ListRow{"1/12/2006", {"13:30"}}});
    forms.Form2->close();
    EXPECT_FALSE(forms.Form2->isVisible());
    forms.Form2->show();
    EXPECT_TRUE(forms.Form2->isVisible());
    EXPECT_EQ(forms.Form2->ListView2->rows().size(), 1u);
}

// A window whose flag is set once only the window's own class and its bases are
// left: a derived class's members go right before the window's destructor runs.
template <typename Window> class Dismantled : public Window {
public:
    template <typename... Args>
    explicit Dismantled(bool &gone, Args &&...args)
        : Window(std::forward<Args>(args)...), flag{gone} {}

private:
    // The flag itself belongs to the caller and is only referred to here, so it can still be read
    // once the window is gone.
    struct Flag {
        bool &gone;
        ~Flag() { gone = true; }
    } flag;
};

// A list whose draw handler ran after its window's destructor would call into
// an object that is no longer a window of that class.
TEST(WindowTeardown, ListsDrawNothingOnceTheirWindowIsGone) {
    QTemporaryDir folder;
    // Supplies the services the second window below is built with, and outlives that window.
    test::ProgramWindows program{
        test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path())};
    const ListRows rows(5, ListRow{"1/12/2006", {"13:30", "US", "Sales", "1", "2"}});
    // Takes the window by value and so owns it, which lets reset() destroy it while the counter
    // and the flag are still alive for the handler.
    const auto drawsAfterTeardown = [&](auto window, TListView &list, bool &gone) {
        int draws = 0;
        // Draws before the teardown are expected and add nothing.
        list.setCustomDrawItem([&](int, ItemCanvas &) { draws += gone ? 1 : 0; });
        window->show();
        // Not an ASSERT, which returns without a value and would not compile in a lambda that
        // returns a count.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        list.setRows(rows);
        window.reset();
        // Without this a flag that was never set would make the count of 0 meaningless.
        EXPECT_TRUE(gone);
        return draws;
    };
    bool panelGone = false;
    auto panel = std::make_unique<Dismantled<TForm2>>(panelGone);
    // Taken before the move, which leaves the pointer null.
    TListView &panelList = *panel->ListView2;
    EXPECT_EQ(drawsAfterTeardown(std::move(panel), panelList, panelGone), 0);

    bool mainGone = false;
    auto main = std::make_unique<Dismantled<TForm1>>(mainGone, program.services);
    TListView &mainList = *main->ListView1;
    EXPECT_EQ(drawsAfterTeardown(std::move(main), mainList, mainGone), 0);
}

} // namespace
} // namespace vantreel
