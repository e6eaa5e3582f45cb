#include "app/TForm1.h"

#include "app/ClockText.h"
#include "app/Forms.h"
#include "app/WidestTexts.h"
#include "common/Errors.h"
#include "platform/DownloadIndicator.h"
#include "platform/DownloadToFile.h"
#include "platform/ErrorReport.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"
#include "platform/WorkingFolder.h"
#include "platform/WrappingLabel.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vantreel {

namespace {

QAction *addCommand(QMenu *menu, const char *name, const QString &caption) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu *addMenu(QMenuBar *bar, const char *name, const QString &caption) {
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Words for words: a label never takes its text (a host, a status naming a link) for markup.
template <typename Label = QLabel>
Label *addLabel(QWidget *parent, const char *name, const QString &caption) {
    auto *label = new Label(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QComboBox *addComboBox(QWidget *parent, const char *name) {
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

TForm1::TForm1(Services &shared, QWidget *parent)
    : QMainWindow(parent), MonthCalendar1([this] { return createMonthCalendar(); }),
      services(shared),
      workingFolder(settings().workingFolder.isEmpty() ? defaultWorkingFolder()
                                                       : settings().workingFolder) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Vantreel  "));
    createControls();
    createMenus();
    createCalendarControls();
    setTabOrder();
    describeForAssistiveTools();
    move(140, 164);
    resize(758, 452 + MainMenu1->sizeHint().height());

    connect(Timer1, &QTimer::timeout, this, reported(services, this, &TForm1::Timer1Timer));
    connectFeedCommands();
    connectCalendarCommands();
    connectScriptCommands();
    connectLinkCommands();
    connectWeeklyRefresh();
    // Enter in the URL box loads the feed, as "OK" does; so does F5 anywhere in the window.
    connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, Button1, &QPushButton::click);
    auto *reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(reload, &QShortcut::activated, Button1, &QPushButton::click);
    // Ctrl+Q ends the program from any of its windows, as closing this one does.
    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setContext(Qt::ApplicationShortcut);
    connect(quit, &QShortcut::activated, this, &QWidget::close);

    FormCreate();
    // A settings file that could not be read, or a setting that could not be saved, is
    // said once in the status line; the program goes on with the defaults.
    SettingsFile &file = services.settingsFile();
    if (!file.problem().isEmpty())
        setStatusText(file.problem());
    connect(&file, &SettingsFile::problemFound, this, &TForm1::setStatusText);
    restoreCalendarChoices();
    Timer1->start(1000);
}

// The main list outlives this destructor: QWidget's own one hides the window
// and deletes the children, and the list draws meanwhile. It must not call
// back into a form that is no longer there.
TForm1::~TForm1() {
    ListView1->setCustomDrawItem({});
}

const Settings &TForm1::settings() const {
    return services.settings();
}

void TForm1::createControls() {
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The control area above the list, framed like a bevel. A grid keeps the
    // original arrangement while letting every caption take the width its font needs.
    Bevel1 = new QFrame(central);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    Bevel1->setFrameShadow(QFrame::Raised);
    Bevel1->setMinimumHeight(89);
    auto *grid = new QGridLayout(Bevel1);
    grid->setContentsMargins(8, 8, 5, 6);
    grid->setHorizontalSpacing(7);
    grid->setVerticalSpacing(4);

    // On a narrow screen (a high scale factor) the longer captions and the
    // clock line may break onto a second line rather than push the window
    // past the screen's edge.
    Label1 = addLabel<WrappingLabel>(Bevel1, "Label1", tr("URL adresa RRS kanálu:"));
    Label1->setAlignment(Qt::AlignCenter);
    ComboBox1 = addComboBox(Bevel1, "ComboBox1");
    ComboBox1->setMinimumWidth(200);
    Button1 = new QPushButton(tr("OK"), Bevel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Label2 = addLabel(Bevel1, "Label2", QString());
    auto *clock = addLabel<WrappingLabel>(Bevel1, "Label3", QString());
    Label3 = clock;
    // Room for the widest clock texts, so the layout does not move as the clock
    // ticks; the clock line breaks at most once.
    Label2->setMinimumWidth(
        Label2->fontMetrics().horizontalAdvance(clockDateText(QDate(2026, 12, 28))));
    clock->setWidestText(QStringLiteral("CET: 23:59:59. - GMT: 23:59:59. - ET: 23:59:59."));
    clock->setMinimumWidth(
        clock->fontMetrics().horizontalAdvance(QStringLiteral("CET: 23:59:59. - GMT: 23:59:59.")));
    Label6 = addLabel(Bevel1, "Label6", tr("Select pair"));
    ComboBox3 = addComboBox(Bevel1, "ComboBox3");
    ComboBox3->setMinimumWidth(90);
    Label4 = addLabel<WrappingLabel>(Bevel1, "Label4", tr("Select date for events"));
    ComboBox2 = addComboBox(Bevel1, "ComboBox2");
    ComboBox2->setMinimumWidth(113);
    Label5 = addLabel(Bevel1, "Label5", tr("Home page: ") + settings().homeHost);

    // "OK" heads the column of the date box, so no column serves it alone.
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1, 1, 3);
    grid->addWidget(Button1, 0, 4);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Label3, 1, 1);
    grid->addWidget(Label6, 1, 3);
    grid->addWidget(Label4, 1, 4);
    grid->addWidget(Label5, 2, 0, 1, 2);
    grid->addWidget(ComboBox3, 2, 3);
    grid->addWidget(ComboBox2, 2, 4);
    grid->setColumnStretch(2, 1);
    column->addWidget(Bevel1);

    ListView1 = new TListView(central);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    // Calendar rows hold their date under "Popis", news rows theirs under "Datum".
    ListView1->setColumns({{tr("Titulek"), 250},
                           {tr("Popis"), 200, widestCalendarDate},
                           {tr("URL"), 50},
                           {tr("Datum"), 150, widestFeedDate},
                           {tr("Data1"), 50},
                           {tr("Data2"), 50}});
    ListView1->setCustomDrawItem(
        [this](int index, ItemCanvas &canvas) { ListView1CustomDrawItem(index, canvas); });
    column->addWidget(ListView1, 1);
    setCentralWidget(central);

    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    statusTextLabel = addLabel(StatusBar1, "StatusText", QString());
    // The status asks for its whole width, and gives way only where the bar would otherwise
    // lose what stands beside it (the next event's countdown).
    statusTextLabel->setMinimumWidth(1);
    StatusBar1->addPermanentWidget(statusTextLabel);
    installDownloadIndicator(services, StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
}

void TForm1::createMenus() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    ggg1 = addMenu(MainMenu1, "ggg1", tr("&Economic calendar"));
    Ec1 = addCommand(ggg1, "Ec1", tr("&GTF"));
    Ec7 = addCommand(ggg1, "Ec7", tr("&This week (Forex Factory)"));
    Ec2 = addCommand(ggg1, "Ec2", tr("&US economic events"));
    Ec3 = addCommand(ggg1, "Ec3", tr("U&pcoming events"));
    Ec4 = addCommand(ggg1, "Ec4", tr("&MG Finance"));
    Ec5 = addCommand(ggg1, "Ec5", tr("&ForexFactory"));
    Ec6 = addCommand(ggg1, "Ec6", tr("&Indicator panel"));

    gfg1 = addMenu(MainMenu1, "gfg1", tr("Economic &indicators"));
    Ei2 = addCommand(gfg1, "Ei2", tr("&US - analysys"));
    Ei3 = addCommand(gfg1, "Ei3", tr("&E 12 - analysys"));
    Ei4 = addCommand(gfg1, "Ei4", tr("&Crude Oil Chart"));
    Ei5 = addCommand(gfg1, "Ei5", tr("&Gold Chart"));
    Interestrates1 = addCommand(gfg1, "Interestrates1", tr("&Interest rates"));

    // A top-level item that is itself the command.
    Cs1 = MainMenu1->addAction(tr("&Create *.vtscr (calendar events)"));
    Cs1->setObjectName(QStringLiteral("Cs1"));

    News1 = addMenu(MainMenu1, "News1", tr("&News"));
    Ne1 = addCommand(News1, "Ne1", tr("&Yahoo Biz"));
    Ne2 = addCommand(News1, "Ne2", tr("&Feeds…"));

    // The main commands' keys, shown beside them in the menus.
    Ec1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Ec7->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    Ec6->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    Cs1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // F10 opens the first menu, as it does in the desktop's other programs; from there the
    // arrow keys and the underlined letters reach every command.
    auto *openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenu, &QShortcut::activated, this,
            [this] { MainMenu1->setActiveAction(ggg1->menuAction()); });
}

void TForm1::setTabOrder() {
    QWidget::setTabOrder(ListView1, ComboBox1);
    QWidget::setTabOrder(ComboBox1, Button1);
    // The month calendar joins between these two when it is made.
    QWidget::setTabOrder(Button1, ComboBox2);
    QWidget::setTabOrder(ComboBox2, ComboBox3);
    // The first in the order has the focus when the window opens.
    ListView1->setFocus();
}

// Screen readers name a box by the label that captions it (its buddy); controls
// without a caption get a short name of their own.
void TForm1::describeForAssistiveTools() {
    Label1->setBuddy(ComboBox1);
    Label6->setBuddy(ComboBox3);
    Label4->setBuddy(ComboBox2);
    ComboBox1->setAccessibleDescription(tr("Address of the news feed to load"));
    Button1->setAccessibleDescription(tr("Load the news feed into the main list"));
    ComboBox3->setAccessibleDescription(tr("Currency pair of the events"));
    ComboBox2->setAccessibleDescription(tr("Day of the events"));
    // The clock labels are named by their own text, so a reader announces the time.
    Label2->setAccessibleDescription(tr("Local date"));
    Label3->setAccessibleDescription(tr("Time in Central Europe, at Greenwich and in New York"));
    ListView1->setAccessibleName(tr("Main list"));
    ListView1->setAccessibleDescription(
        tr("News entries or calendar events; Enter opens a row's link"));
    // The bar's text label is named by its text, so a reader announces the status itself.
    StatusBar1->setAccessibleDescription(tr("Status of the last command"));
    MainMenu1->setAccessibleName(tr("Main menu"));
    Bevel1->setAccessibleName(tr("Feed and event choices"));
}

// A month calendar builds a navigation bar whose arrow icons are looked up in the icon theme,
// the dearest part of the window's start, for a date that few runs ever set.
QCalendarWidget *TForm1::createMonthCalendar() {
    auto *calendar = new QCalendarWidget(Bevel1);
    calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    calendar->setAccessibleName(tr("Moved event date"));
    calendar->hide();
    QWidget::setTabOrder(Button1, calendar);
    QWidget::setTabOrder(calendar, ComboBox2);
    return calendar;
}

void TForm1::FormCreate() {
    builtInFeeds = {settings().newsHost + QStringLiteral("/index2.php?option=com_rss"),
                    settings().homeHost + QStringLiteral("/ec/ect.xml")};
    fillUrlBox();
    ComboBox1->setCurrentIndex(0);

    // The five of old first, in their order, then the other majors; "All" is a word, in the
    // program's language, and takes all pairs in any.
    for (const std::string &pair : pairBoxItems())
        ComboBox3->addItem(pair == "All" ? tr("All") : QString::fromStdString(pair));
    ComboBox3->setCurrentIndex(0);

    // The about row is the program's own text, in UTF-8.
    ListView1->setContent(
        {{ListRow{tr("Autor:").toStdString(),
                  {settings().authorName.toStdString(),
                   "mailto:" + settings().authorMail.toStdString(), "2006.1.12"}}},
         "UTF-8",
         false,
         {},
         {}});
}

void TForm1::ListView1CustomDrawItem(int index, ItemCanvas &canvas) {
    stripeEvenRow(index, ListView1->palette(), canvas);
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return;
    const FeedEntry &entry = entries[static_cast<std::size_t>(index)];
    if (!entry.watchedWord.isEmpty())
        markWatchedRow(ListView1->palette(), canvas);
    canvas.bold = entry.fresh;
}

void TForm1::Timer1Timer() {
    Time_procedure();
}

void TForm1::Time_procedure() {
    const ClockLine line = clockLineAt(QDateTime::currentDateTime());
    Label2->setText(line.date);
    Label3->setText(line.times);
}

void TForm1::setStatusText(const QString &text) {
    statusTextLabel->setText(text);
    cancelNoticeShown = false;
}

QString TForm1::statusText() const {
    return statusTextLabel->text();
}

QString TForm1::workingFilePath(const QString &fileName) const {
    return QDir(workingFolder).filePath(fileName);
}

bool TForm1::downloadWorkingFile(const QString &url, const QString &path) {
    const QScopedValueRollback busy(downloading, true);
    const DownloadResult download =
        DownloadToFile(services, url, path, settings().downloadSizeLimit);
    lastValidators = {download.header("ETag"), download.header("Last-Modified")};
    switch (download.outcome) {
    case DownloadOutcome::Cancelled:
        setStatusText(tr("Download cancelled."));
        cancelNoticeShown = true;
        return false;
    case DownloadOutcome::Failed:
        throw Error(tr("Chyba připojení!!").toStdString(),
                    (download.reason + u'\n' + url).toStdString());
    case DownloadOutcome::FileFailed:
        // The connection was fine: the message is the file's.
        throw Error(download.reason.toStdString(), url.toStdString());
    case DownloadOutcome::Succeeded:
        break;
    }
    if (!QFileInfo::exists(path))
        throw Error(tr("Soubor chybně uložen!").toStdString());
    return true;
}

void TForm1::closeEvent(QCloseEvent *event) {
    // Closing the main window ends the program, even with other windows open; what the
    // next run needs is written first.
    if (forms != nullptr)
        forms->rememberState();
    event->accept();
    QCoreApplication::quit();
}

} // namespace vantreel
