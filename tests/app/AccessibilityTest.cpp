/*
 * Checks what an assistive tool or a keyboard user gets from the program's windows: control names,
 * the status text, box captions, tab order, the Escape key and the tooltips of list rows. The
 * fixture makes a fresh set of windows for each test, and two helpers ask Qt's accessibility layer
 * for a name or a label, so most checks read what a screen reader would rather than the widget's
 * own properties.
 */
#include "tests/support/FakeLauncher.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/StatusBarReading.h"
#include "tests/support/TestSettings.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// What an assistive tool reads: the accessible interface, not the object name.
QString accessibleName(QObject *object) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    // The placeholder turns a missing interface into a readable mismatch in the test's output
    // instead of a null dereference.
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

class Accessibility : public testing::Test {
protected:
    // Stands before the windows because their settings take its path; being destroyed after them,
    // the folder also outlives them.
    QTemporaryDir folder;
    test::ProgramWindows program{
        test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path())};
    // Both are references into program, so they must be declared after it.
    Forms &forms = program.forms;
    TForm1 &form = program.form;
};

TEST_F(Accessibility, EveryMainWindowControlHasAName) {
    // Called directly, so the test need not wait for a timer tick before it reads the labels.
    form.Timer1Timer();
    const struct {
        QObject *control;
        QString name;
    } expected[] = {
        {form.Button1, "OK"},
        {form.ListView1, "Main list"},
        {form.Label1, "URL adresa RRS kanálu:"},
        {form.Label5, "Home page: http://127.0.0.1:9"},
        {form.Label2, form.Label2->text()},
        {form.Label3, form.Label3->text()},
        {form.MainMenu1, "Main menu"},
    };
    for (const auto &[control, name] : expected) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(accessibleName(control), name);
    }
    // The table compares this label only with its own text, which an empty label would pass too;
    // the prefix pins real content.
    EXPECT_TRUE(accessibleName(form.Label3).startsWith("CET: "));
}

TEST_F(Accessibility, AReaderReadsTheStatusTextEvenWithAMenuOpen) {
    // Made before the double click below, whose launch it has to record.
    const test::FakeLauncher launcher;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(test::readStatusBar(form.StatusBar1), QStringList());

    emit form.ListView1->dblClick(); // shows the about row's link
    ASSERT_EQ(launcher.waitForCalls(1).size(), 1);
    EXPECT_EQ(test::readStatusBar(form.StatusBar1), QStringList{"mailto:jan@vantreel.example"});

    // With the menu open and the pointer on an item, the link must stay in the status text. The
    // form's own text and the text a reader gets are checked separately, as one could be right
    // without the other.
    test::pointAtMenuItem(form.MainMenu1, form.ggg1, form.Ec6);
    EXPECT_TRUE(form.ggg1->isVisible());
    EXPECT_EQ(form.statusText(), "mailto:jan@vantreel.example");
    EXPECT_EQ(test::readStatusBar(form.StatusBar1), QStringList{"mailto:jan@vantreel.example"});
    form.ggg1->close();
}

// On Linux a box is named through its "labelled by" relation, which readers follow.
QString labelOf(QObject *box) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
    const auto labels = face->relations(QAccessible::Label);
    // Each relation is a pair whose first part is the labelling object's interface. A box without
    // a label gives an empty string, which matches none of the captions expected.
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

TEST_F(Accessibility, BoxesAreLabelledByTheirCaptions) {
    EXPECT_EQ(labelOf(form.ComboBox1), "URL adresa RRS kanálu:");
    EXPECT_EQ(labelOf(form.ComboBox3), "Select pair");
    EXPECT_EQ(labelOf(form.ComboBox2), "Select date for events");
}

TEST_F(Accessibility, TabOrderFollowsTheWindowLayout) {
    const QList<QWidget *> expected = {form.ListView1,      form.ComboBox1, form.Button1,
                                       form.MonthCalendar1, form.ComboBox2, form.ComboBox3};
    QList<QWidget *> chain;
    QWidget *widget = form.ListView1;
    // Qt's focus chain is a ring that also holds widgets this test does not care about. The walk
    // goes once round from the list, noting the expected widgets in the order met; one that is
    // absent leaves the chain short, and the comparison fails.
    do {
        if (expected.contains(widget) && !chain.contains(widget))
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != form.ListView1);
    EXPECT_EQ(chain, expected);
}

TEST_F(Accessibility, SecondaryWindowsAreNamedAndEscapeHidesThem) {
    EXPECT_EQ(accessibleName(forms.Form2->ListView2), "Indicator list");
    EXPECT_EQ(accessibleName(forms.Form3->Memo1), "Script");
    for (QWidget *window :
         {static_cast<QWidget *>(forms.Form2.get()), static_cast<QWidget *>(forms.Form3.get())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The key goes to the widget that has the focus, as a real key press would, or to the
        // window itself when none has it.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(Accessibility, ListRowsCarryTheirWholeTextsAsTooltips) {
    forms.Form2->ListView2->setRows({ListRow{"1/12/2006", {"13:30", "US", "Retail\r\nSales"}}});
    const RowListModel &model = forms.Form2->ListView2->model();
    // Column 0 is the date, so column 3 is the third text. The tooltip keeps the line break, while
    // the cell shows CR and LF together as one space.
    EXPECT_EQ(model.data(model.index(0, 3), Qt::ToolTipRole).toString(), "Retail\r\nSales");
    EXPECT_EQ(model.data(model.index(0, 3), Qt::DisplayRole).toString(), "Retail Sales");

    // 5000 characters stay whole in the tooltip, but the cell gets fewer than 1000, ending in an
    // ellipsis (U+2026).
    const std::string longDescription(5000, 'x');
    forms.Form2->ListView2->setRows({ListRow{"1/12/2006", {"13:30", "US", longDescription}}});
    EXPECT_EQ(model.data(model.index(0, 3), Qt::ToolTipRole).toString().size(), 5000);
    const QString shown = model.data(model.index(0, 3), Qt::DisplayRole).toString();
    EXPECT_LT(shown.size(), 1000);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
}

} // namespace
} // namespace vantreel
