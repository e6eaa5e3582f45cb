#pragma once

#include "platform/ErrorReport.h"
#include "platform/LazyControl.h"
#include "platform/ListView.h"
#include "platform/Settings.h"
#include "xml/ECXMLParser.h"

#include <QMainWindow>

class QAction;
class QCalendarWidget;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTimer;

namespace vantreel {

class Forms;
class Services;

// The main window: URL box and "OK", clock line, pair and date boxes, the main
// list and the menu of calendar, chart and page commands.
//
// The controls keep the names of the window layout and are public: the other
// windows' commands and the tests reach them directly. Every control is owned
// by the window through Qt parents.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The settings, downloads and error report are those of services.
    explicit TForm1(Services &services, QWidget *parent = nullptr);
    ~TForm1() override;

    // The other windows, which are created after this one: forms hands itself over once it
    // holds them all, before any command can run.
    void setForms(Forms &allForms) { forms = &allForms; }

    TListView *ListView1;
    // Reads the feed; holds the tree of the last one until the next load.
    TECXMLParser ECXMLParser1;
    QLabel *Label1;
    QStatusBar *StatusBar1;
    QComboBox *ComboBox1;
    QFrame *Bevel1;
    QLabel *Label2;
    QLabel *Label3;
    QTimer *Timer1;
    QPushButton *Button1;
    // Only holds the date a script run moved back over a month start; made on first use.
    LazyControl<QCalendarWidget> MonthCalendar1;
    QComboBox *ComboBox2;
    QLabel *Label4;
    QLabel *Label5;
    QComboBox *ComboBox3;
    QLabel *Label6;
    QMenuBar *MainMenu1;
    QMenu *ggg1;
    QMenu *gfg1;
    QAction *Cs1;
    QAction *Ec6;
    QAction *Ei2;
    QAction *Ei3;
    QAction *Ec1;
    QAction *Ec7;
    QAction *Ec2;
    QAction *Ec3;
    QAction *Ec4;
    QAction *Ec5;
    QAction *Ei4;
    QMenu *News1;
    QAction *Ne1;
    QAction *Ei5;
    QAction *Interestrates1;

    // Commands. Each may throw a vantreel::Error; the menu and button
    // connections hand it to the error report.
    void ListView1DblClick();
    void Time_procedure();
    void CreateComboData();
    void Timer1Timer();
    void Button1Click();
    void ListView1CustomDrawItem(int index, ItemCanvas &canvas);
    void Ec1Click();
    void Cs1Click();
    void Ec6Click();
    void Ec7Click();
    void Ei2Click();
    void Ei3Click();
    void Ec2Click();
    void Ec3Click();
    void Ec4Click();
    void Ne1Click();
    void Ei4Click();
    void Ei5Click();
    void Ec5Click();
    void Interestrates1Click();

    // The one text of the status bar. It replaces the previous text and stays
    // until a command sets another (menu hints do not write over it); it is
    // also what a screen reader reads from the bar.
    void setStatusText(const QString &text);
    [[nodiscard]] QString statusText() const;

    // The full path of a working file in the program's working folder.
    [[nodiscard]] QString workingFilePath(const QString &fileName) const;

    // Downloads url into the working file at path, within the build's size limit. False when
    // the user cancelled it: the status bar says so, and the command stops as after a failed
    // download. Throws "Chyba připojení!!" with the reason and the address when it failed,
    // the file's error with the address when the file could not be written, and "Soubor
    // chybně uložen!" when it left no file.
    [[nodiscard]] bool downloadWorkingFile(const QString &url, const QString &path);

    [[nodiscard]] const Settings &settings() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void createControls();
    void createMenus();
    void setTabOrder();
    void describeForAssistiveTools();
    [[nodiscard]] QCalendarWidget *createMonthCalendar();

    // A slot that runs one of the window's commands through the error report. The notice of
    // a cancelled download speaks of the command before and goes when the next one starts.
    auto command(void (TForm1::*handler)()) {
        return [this, handler] {
            if (cancelNoticeShown)
                setStatusText({});
            runReported([&] { (this->*handler)(); }, this);
        };
    }

    // Bind each subsystem's commands; one file per subsystem.
    void connectFeedCommands();
    void connectCalendarCommands();
    void connectScriptCommands();
    void connectLinkCommands();

    Services &services;
    QString workingFolder;
    // Holds the status text: a permanent widget of StatusBar1, which the bar's
    // temporary messages (menu hints among them) neither hide nor replace.
    QLabel *statusTextLabel;
    bool cancelNoticeShown = false; // the status text says a download was cancelled
    Forms *forms = nullptr;
};

} // namespace vantreel
