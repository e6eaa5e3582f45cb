// The settings file as the windows see it: what they read at start and what they leave for
// the next run.
#include "app/TForm3.h"
#include "platform/SettingsFile.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// Each case starts without a settings file and leaves none behind for the next.
class SettingsWindow : public testing::Test {
protected:
    QTemporaryDir folder;
    const QString path = SettingsFile::defaultPath();

    SettingsWindow() { QFile::remove(path); }
    ~SettingsWindow() override { QFile::remove(path); }

    void writeSettings(const QByteArray &content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    [[nodiscard]] Settings testSettings() const {
        return test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path());
    }
};

// A broken file is said once, in the status line, and the windows open with the defaults.
TEST_F(SettingsWindow, ABrokenFileIsSaidInTheStatusLine) {
    writeSettings("[State\npair=USD/JPY\n");
    test::ProgramWindows program(testSettings());
    Forms &forms = program.forms;
    EXPECT_TRUE(forms.Form1->statusText().contains(QStringLiteral("is not an INI file")))
        << forms.Form1->statusText().toStdString();
    EXPECT_EQ(forms.Form1->ComboBox3->currentText(), QStringLiteral("EUR/USD"));
}

// Every window opens where the last run left it, and the pair, the chart time and the
// URL box's text come back; the secondary windows' places are kept even when hidden. The
// browser windows' are vantreel-web's (BrowserWindowsTest, WebWindowsTest).
TEST_F(SettingsWindow, TheWindowsAndChoicesComeBackAsTheyWereLeft) {
    const QList<QRect> places = {QRect(10, 20, 700, 420), QRect(30, 40, 500, 300),
                                 QRect(50, 60, 400, 350)};
    const QString typed = QStringLiteral("http://127.0.0.1:9/typed.xml");
    {
        test::ProgramWindows program(testSettings());
        Forms &forms = program.forms;
        const QList<QWidget *> windows = {forms.Form1.get(), forms.Form2.get(), forms.Form3.get()};
        forms.Form1->show();
        forms.Form3->show();
        for (qsizetype i = 0; i < windows.size(); ++i) {
            windows[i]->move(places[i].topLeft());
            windows[i]->resize(places[i].size());
        }
        forms.Form1->ComboBox3->setCurrentIndex(2);
        forms.Form3->chartTimeBox->setCurrentIndex(forms.Form3->chartTimeBox->count() - 1);
        forms.Form1->ComboBox1->setEditText(typed);
        forms.Form1->close();
    }
    test::ProgramWindows program(testSettings());
    Forms &forms = program.forms;
    forms.Form1->show();
    forms.Form3->show();
    const QList<QWidget *> windows = {forms.Form1.get(), forms.Form2.get(), forms.Form3.get()};
    for (qsizetype i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(windows[i]->objectName().toStdString());
        EXPECT_EQ(QRect(windows[i]->pos(), windows[i]->size()), places[i]);
    }
    EXPECT_EQ(forms.Form1->ComboBox3->currentText(), QStringLiteral("GBP/USD"));
    EXPECT_EQ(forms.Form3->chartTimeBox->currentIndex(), forms.Form3->chartTimeBox->count() - 1);
    EXPECT_EQ(forms.Form1->ComboBox1->currentText(), typed);
    // Reading the chart time back wrote no script.
    EXPECT_TRUE(forms.Form3->Memo1->toPlainText().isEmpty());
}

// The indicator panel and the script window are made when first used; a run that never
// opens them leaves their places, the panel's maximized state and the chart time as the run
// before left them.
TEST_F(SettingsWindow, ARunThatNeverOpensTheSecondaryWindowsKeepsTheirPlacesAndChartTime) {
    const QList<ChartTimeChoice> choices = chartTimeChoices();
    const QRect scriptPlace(50, 60, 400, 350);
    const QRect panelPlace(30, 40, 500, 300);
    writeSettings("[Windows]\nForm2=@Rect(30 40 500 300)\nForm2Maximized=true\n"
                  "Form3=@Rect(50 60 400 350)\n[State]\nchartTime=" +
                  choices.last().label.toUtf8() + "\n");
    {
        test::ProgramWindows program(testSettings());
        program.form.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(program.forms.Form2.made(), nullptr);
        EXPECT_EQ(program.forms.Form3.made(), nullptr);
        program.form.close();
    }
    test::ProgramWindows program(testSettings());
    TForm3 &script = *program.forms.Form3;
    script.show();
    EXPECT_EQ(QRect(script.pos(), script.size()), scriptPlace);
    EXPECT_EQ(script.chartTimeBox->currentIndex(), choices.size() - 1);
    EXPECT_TRUE(script.Memo1->toPlainText().isEmpty());
    TForm2 &panel = *program.forms.Form2;
    panel.show();
    EXPECT_TRUE(panel.isMaximized());
    panel.showNormal();
    EXPECT_EQ(panel.size(), panelPlace.size());
}

// A window left maximized opens maximized, and goes back to its own place from there.
TEST_F(SettingsWindow, AMaximizedWindowOpensMaximized) {
    {
        test::ProgramWindows program(testSettings());
        Forms &forms = program.forms;
        forms.Form1->move(30, 40);
        forms.Form1->resize(600, 400);
        forms.Form1->showMaximized();
        ASSERT_TRUE(forms.Form1->isMaximized());
        forms.Form1->close();
    }
    test::ProgramWindows program(testSettings());
    Forms &forms = program.forms;
    forms.Form1->show();
    EXPECT_TRUE(forms.Form1->isMaximized());
    forms.Form1->showNormal();
    EXPECT_EQ(forms.Form1->size(), QSize(600, 400));
    // Where the frame stands around a maximized window is the window system's affair: the
    // place comes back within the frame's width.
    EXPECT_LE((forms.Form1->pos() - QPoint(30, 40)).manhattanLength(), 8)
        << forms.Form1->pos().x() << "," << forms.Form1->pos().y();
}

// Places no screen holds, sizes below nothing or beyond any screen: each window still
// opens whole within the screen.
TEST_F(SettingsWindow, AbsurdPlacesOpenWithinTheScreen) {
    writeSettings("[Windows]\n"
                  "Form1=@Rect(-50000 -50000 100000 -3)\n"
                  "Form2=@Rect(20000 20000 300 200)\n"
                  "Form3=@Rect(10 10 0 0)\n");
    test::ProgramWindows program(testSettings());
    Forms &forms = program.forms;
    const QList<QWidget *> windows = {forms.Form1.get(), forms.Form2.get(), forms.Form3.get()};
    for (QWidget *window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        const QRect available = window->screen()->availableGeometry();
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        EXPECT_GE(window->width(), window->minimumSizeHint().width());
    }
}

} // namespace
} // namespace vantreel
