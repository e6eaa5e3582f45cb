#pragma once

#include "app/FeedEntries.h"
#include "app/FeedHeadlines.h"
#include "app/KnownEntries.h"
#include "app/TForm2.h"
#include "calendar/EventAlerts.h"
#include "calendar/EventList.h"
#include "platform/ErrorReport.h"
#include "platform/LazyControl.h"
#include "platform/ListView.h"
#include "platform/Settings.h"
#include "xml/ECXMLParser.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <set>

class QAction;
class QActionGroup;
class QCalendarWidget;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;

namespace vantreel {

class ElidingLabel;
class FeedsDialog;
class Forms;
class Services;
struct WeeklyCalendar;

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
    void setForms(Forms &allForms);
    // Binds the indicator panel to this window as it is made: its headlines open here, and
    // its day strip runs on this window's clock.
    void takePanel(TForm2 &panel);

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
    QAction *Ne2;
    QAction *Ei5;
    QAction *Interestrates1;

    // The calendar's own controls. The filter bar above the list shows while the list holds
    // a calendar: impact toggles (disabled for an import without impacts) and a currency
    // menu with "All" first.
    QWidget *filterBar;
    QToolButton *impactHigh;
    QToolButton *impactMedium;
    QToolButton *impactLow;
    QToolButton *impactHoliday;
    QToolButton *currencyButton;
    QMenu *currencyMenu;
    // The chosen pair's next event, at the right of the status bar.
    ElidingLabel *nextEventLabel;
    QMenu *alertsMenu;
    QAction *alertsOn;
    QList<QAction *> alertLeads; // 5, 15, 30 and 60 minutes
    QAction *alertMedium;
    QMenu *timesMenu;
    QAction *timesGmt;
    QAction *timesLocal;
    QAction *Ec8; // "Export to calendar (.ics)…"
    // Updates the next event and checks the alerts every half minute.
    QTimer *calendarTimer;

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
    // Writes the events shown into an iCalendar file that the user picks.
    void Ec8Click();
    // Asks for the file of an export; empty when the user cancels. A file dialog unless a
    // test sets another.
    void setExportFileChooser(std::function<QString()> chooser) {
        chooseExportFile = std::move(chooser);
    }
    // "Feeds…": the dialog of the user's feeds, made on first use and kept.
    void Ne2Click();

    // Shows the events of a new import in the list, the date box, the open panel and the
    // labels, with the status text it gives (GMT). The list's encoding is the import's.
    void showImport(EventList events, const QString &status);
    // The events of the last calendar import, as imported; empty when the list holds none.
    [[nodiscard]] const EventList &calendarEvents() const { return importedEvents; }
    // Whether the list holds a calendar import.
    [[nodiscard]] bool holdsCalendar() const { return calendarShown; }
    // The events the filters show.
    [[nodiscard]] const EventList &shownEvents() const { return filteredEvents; }
    // Those of the chosen pair among the calendar's events as last shown, which the alerts
    // and the next-event label read while a feed holds the list too.
    [[nodiscard]] std::vector<const ImportedEvent *> chosenPairEvents() const;

    [[nodiscard]] const EventFilter &filter() const { return eventFilter; }
    // Shows the calendar under another filter and remembers it.
    void setFilter(EventFilter filter);
    [[nodiscard]] const AlertOptions &alertOptions() const { return alerts; }
    void setAlertOptions(const AlertOptions &options);
    [[nodiscard]] bool timesInLocal() const { return localTimes; }
    void setTimesInLocal(bool local);

    // The current time; tests fix it. The date box's today, the next event, the alerts and
    // the weekly calendar's fresh time, back-off and refreshes read it.
    void setClock(std::function<QDateTime()> clock);
    [[nodiscard]] QDateTime now() const { return currentTime(); }
    // Refreshes the next-event label and gives the alerts that are due.
    void checkCalendarTime();
    // Refills the open indicator panel from the selection as it stands.
    void refreshPanel();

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

    // While the list shows the weekly calendar: fetches it again, under the same rules as
    // the command, once the refresh interval has passed since the last try or a new week
    // has begun. A timer calls it every minute.
    void checkWeeklyRefresh();
    // Whether the list shows the weekly calendar.
    [[nodiscard]] bool showsWeeklyCalendar() const { return weeklyShown; }

    // The feeds dialog once Ne2Click has made it; null before.
    [[nodiscard]] FeedsDialog *feedsDialog() const;
    // Shown in the status bar after a typed address loaded as a feed that is not listed:
    // clicking it adds the feed under its own title.
    QPushButton *addFeedButton;

    // Downloads and reads the feed at url, and gives its own title (plain text). Throws
    // the download's errors, the reader's, and "Not an RSS or Atom feed" for a document
    // that is none.
    [[nodiscard]] QString feedTitleAt(const QString &url);

    // Hands a row's link to the browser when it is a web link, saying in the status bar
    // what was opened, left out or refused.
    void openWebLink(const QString &text);
    // Fetches the feed the list shows again, conditionally, as refreshTimer does every
    // Refresh/feedMinutes while the list shows it: new entries are drawn bold and counted in
    // the status line, the selected row and the scroll position stay, and a failure only
    // writes the status line.
    void refreshFeed();
    QTimer *refreshTimer;
    // The entries of the feed the list shows, in the list's order; empty when it shows none.
    [[nodiscard]] const std::vector<FeedEntry> &feedEntries() const { return entries; }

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
            runReported(
                services, [&] { (this->*handler)(); }, this);
        };
    }

    // Bind each subsystem's commands; one file per subsystem.
    void connectFeedCommands();
    void connectCalendarCommands();
    void connectScriptCommands();
    void connectLinkCommands();
    void openPage(const QString &window, const QString &address);
    void connectWeeklyRefresh();

    // Gets the weekly calendar by the copy's rules; automatic for a refresh, whose failure
    // only writes the status line.
    void fetchWeekly(bool automatic);
    // Puts a calendar into the list with its status text; a refresh (keepView) of the shown
    // weekly calendar keeps the chosen date, the selected row and the scroll position.
    void showWeekly(WeeklyCalendar calendar, const QDateTime &fetched, const QString &status,
                    bool keepView);

    // The URL box's two entries, then the user's feeds; the typed text stays.
    void fillUrlBox();
    // Offers the loaded feed for adding when its address is not one the box lists.
    void offerToAdd(const QString &url, const QString &title);
    // Makes the loaded feed the shown one: its entries, which of them are new (against the
    // entries shown before when refresh, else against the feed's last load), kept in the
    // cache with the answer's validators; raises the notifications of new watched headlines.
    void takeFeed(const QString &url, const TXMLItem &root, ListRows rows, bool refresh,
                  const std::pair<QByteArray, QByteArray> &validators);
    // Puts the entries into the list: in the date order when one is chosen, dates readable.
    void showFeedEntries();
    void sortFeedByDate();
    void keepKnownEntries();
    void entrySelected(int row);
    [[nodiscard]] QString feedName(const QString &url, const ListRows &rows) const;
    void createCalendarControls();
    void restoreCalendarChoices();

    // Puts the shown events into the list, the date box, the panel and the labels; the date
    // box keeps its date when asked and the date is still there.
    void showFilteredCalendar(bool keepDate);
    void fillCurrencyMenu();
    void syncFilterControls();
    void showTimesStatus();
    void forgetCalendar();
    void fillPanel();
    // The day and pair the boxes choose, for the panel and the script.
    [[nodiscard]] EventChoice choice() const;

    // The headlines beside the events (TForm1Headlines.cpp): kept from each feed load,
    // shown in the panel and in the tooltips of the news rows.
    void connectHeadlines();
    // A headline chosen in the panel opens in the browser.
    void connectPanelHeadlines(TForm2 &panel);
    [[nodiscard]] const CurrencyTagger &currencyTagger();
    // Keeps the entries of the feed just taken for the events.
    void rememberHeadlines();
    void markNearbyEvents();
    // The marks of the feed's entries, in their order: the nearby event of the chosen pair
    // that each headline has, described; none while no calendar has been shown.
    [[nodiscard]] std::vector<RowMark> nearbyMarks();
    // The headlines beside the taken events of lastEvents, by their positions there.
    [[nodiscard]] std::vector<std::vector<TForm2::Headline>>
    panelHeadlines(const std::vector<std::size_t> &taken);

    Services &services;
    QString workingFolder;
    // Holds the status text: a permanent widget of StatusBar1, which the bar's
    // temporary messages (menu hints among them) neither hide nor replace.
    QLabel *statusTextLabel;
    bool cancelNoticeShown = false; // the status text says a download was cancelled
    Forms *forms = nullptr;
    QStringList builtInFeeds; // the URL box's own two entries
    QPointer<FeedsDialog> feeds;
    QString offeredUrl;
    QString offeredTitle;
    // The feed the list shows, if any.
    QString shownFeedUrl;
    QString shownFeedName;
    std::vector<FeedEntry> entries;
    KnownEntries known;
    // The ETag and Last-Modified of the last download's answer.
    std::pair<QByteArray, QByteArray> lastValidators;
    bool fillingFeed = false; // the list's rows are being set by the feed
    bool selectingByProgram = false;
    bool downloading = false; // a command's download or a refresh is under way
    int dateOrder = 0;        // 0: the feed's own order; 1 oldest first; -1 newest first

    EventList importedEvents;
    EventList filteredEvents;
    bool calendarShown = false;
    bool settingCalendarRows = false;
    QString importStatus; // the status text of the import, in GMT
    EventFilter eventFilter;
    AlertOptions alerts;
    bool localTimes = false;
    AlertSchedule alertSchedule;
    std::set<std::string> givenAlerts;
    std::function<QDateTime()> currentTime;

    QTimer *weeklyRefreshTimer;
    bool weeklyShown = false; // the calendar shown is the weekly export
    QDateTime lastWeeklyTry;  // the last fetch of the weekly calendar, automatic or not
    QDateTime shownFetched;   // when the shown weekly calendar was fetched
    QDateTime shownWeekStart; // the start of the week in which it was shown

    std::function<QString()> chooseExportFile;

    std::optional<CurrencyTagger> tagger; // made on first use
    FeedHeadlines feedHeadlines;
    // The feed last loaded into the list, kept when other rows take the list.
    QString lastFeedAddress;
    // The calendar's events as last shown, which the news rows' tooltips read once a feed
    // has taken the list. The panel and the script read them too, whatever the list shows.
    EventList lastEvents;
    // The character set of their texts.
    [[nodiscard]] QByteArray eventsEncoding() const {
        return QByteArray::fromStdString(lastEvents.encoding);
    }
};

} // namespace vantreel
