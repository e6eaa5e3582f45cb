// Every window opens inside a 1280 x 1024 screen with all of its controls in
// view, at the scale factor given as --scale-factor=F (1, 1.5, 2: a desktop at
// 100, 150 and 200 %).
#include "tests/support/PrivateFolders.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// Each test gets a fresh program over its own temporary folder. The members' order counts: the
// folder must exist before the settings take its path, and the two references bind to parts of the
// program declared above them. Destruction runs the other way, so the folder goes last.
class ScreenFit : public testing::Test {
protected:
    // Waits for each window to be exposed, because frames and layouts are settled only then. A
    // failed ASSERT returns from this helper alone: the calling test goes on, with the remaining
    // windows not shown.
    void showAll() {
        for (QWidget *window : windows()) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        }
    }

    [[nodiscard]] QList<QWidget *> windows() const {
        return {forms.Form1.get(), forms.Form3.get(), forms.Form2.get()};
    }

    QTemporaryDir folder;
    test::ProgramWindows program{
        test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path())};
    Forms &forms = program.forms;
    TForm1 &form = program.form;
};

// Guards the other tests, which would measure the wrong desktop if the screen or the scale were
// not taken up. Qt gives the geometry in scaled units: at 1.5 the width is 1280 / 1.5 = 853.3, and
// the tolerance of 1 absorbs the rounding.
TEST_F(ScreenFit, TheScreenIsTheOneAsked) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    EXPECT_NEAR(screen->geometry().width(), 1280 / scale, 1);
    EXPECT_NEAR(screen->geometry().height(), 1024 / scale, 1);
}

TEST_F(ScreenFit, EveryWindowOpensInsideTheScreen) {
    showAll();
    for (QWidget *window : windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QRect available = window->screen()->availableGeometry();
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << "frame " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " on "
            << available.width() << "x" << available.height();
    }
}

// Each control lies inside its window, at no less than the size it needs.
TEST_F(ScreenFit, EveryControlIsInViewAtItsNeededSize) {
    showAll();
    for (QWidget *window : windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        for (QWidget *control : window->findChildren<QWidget *>()) {
            // The program's own controls; the parts Qt builds them of size themselves.
            const QString name = control->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
                !control->isVisibleTo(window) || control->isWindow())
                continue;
            SCOPED_TRACE(control->objectName().toStdString() + " " +
                         control->metaObject()->className());
            // A control may be nested in panels, and its geometry() counts from its direct parent;
            // mapTo carries the corner through to the window's own coordinates.
            const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window->rect().contains(inWindow));
            // A widget without a size hint answers -1, so these two checks pass for it.
            EXPECT_GE(control->width(), control->minimumSizeHint().width());
            EXPECT_GE(control->height(), control->minimumSizeHint().height());
        }
    }
}

// The menus' items all stand in the bar: none is pushed into an overflow.
TEST_F(ScreenFit, EveryMenuItemStandsInTheMenuBar) {
    showAll();
    for (QMenuBar *bar : {form.MainMenu1}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        for (QAction *action : bar->actions()) {
            SCOPED_TRACE(action->text().toStdString());
            const QRect item = bar->actionGeometry(action);
            EXPECT_FALSE(item.isEmpty());
            EXPECT_TRUE(bar->rect().contains(item));
        }
    }
}

// The main window's controls keep clear of each other at any scale.
TEST_F(ScreenFit, MainWindowControlsDoNotOverlap) {
    form.Label3->setText("CET: 23:59:59. - GMT: 22:59:59. - ET: 17:59:59.");
    form.Label2->setText("Datum: 28-12-2026");
    showAll();
    // geometry() counts from the parent, so only controls that share one parent can be compared
    // here. Each pair is tested both ways round, and an overlap is therefore reported twice.
    const QList<QWidget *> controls = {form.Label1,    form.ComboBox1, form.Button1, form.Label2,
                                       form.Label3,    form.Label6,    form.Label4,  form.ComboBox3,
                                       form.ComboBox2, form.Label5};
    for (QWidget *control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        for (QWidget *other : controls) {
            if (other != control) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << other->objectName().toStdString();
            }
        }
        EXPECT_GE(control->width(), control->minimumSizeHint().width());
        // For a label that wraps, this is the height its lines take at the width it really got; a
        // control whose height does not depend on its width answers -1 and passes.
        EXPECT_GE(control->height(), control->heightForWidth(control->width()));
    }
}

// Where the screen has room for it, each caption and the clock line keep to
// one line; only a narrower screen breaks them.
TEST_F(ScreenFit, CaptionsKeepToOneLineWhereThereIsRoom) {
    form.Label3->setText("CET: 23:59:59. - GMT: 22:59:59. - ET: 17:59:59.");
    showAll();
    if (form.width() < form.sizeHint().width())
        GTEST_SKIP() << "the screen is narrower than the main window would be";
    for (QLabel *label : {form.Label1, form.Label3, form.Label4}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        // Less than two line spacings leaves room for margins but not for a second line: with a
        // spacing of 15, a height of 17 passes and 30 fails.
        EXPECT_LT(label->heightForWidth(label->width()), 2 * label->fontMetrics().lineSpacing());
    }
}

} // namespace
} // namespace vantreel

// Qt reads both variables while the QApplication is built, so they must be set before it. The flag
// overrides a scale already in the environment, the last one given wins, and an empty value falls
// back to 1.
int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    const QByteArray scaleFlag = "--scale-factor=";
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith(scaleFlag))
            qputenv("QT_SCALE_FACTOR", argument.mid(scaleFlag.size()));
    }
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" VANTREEL_FIXTURES "/app/screen-1280x1024.json");
    vantreel::test::usePrivateFolders();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
