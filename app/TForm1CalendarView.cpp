/*
 * Turns an imported calendar into what the window shows: filtered rows, date box, panel, status
 * text, next-event countdown and desktop alerts. An import enters through showImport; a filter
 * change goes through setFilter, which saves it, syncs the controls and filters the untouched
 * import again. The result is kept twice: filteredEvents lives as long as the calendar holds the
 * list, while lastEvents stays for the countdown, alerts and panel after a feed takes over.
 * createCalendarControls has to run before restoreCalendarChoices, which ticks the actions made
 * there, and before the timer is started.
 */
#include "app/CalendarChoices.h"
#include "app/CalendarCommands.h"
#include "app/CalendarExportModule.h"
#include "app/CalendarTexts.h"
#include "app/DayStrip.h"
#include "app/Forms.h"
#include "app/ImpactMarks.h"
#include "app/TForm1.h"
#include "calendar/WeeklyCalendar.h"
#include "common/Errors.h"
#include "platform/DesktopNotifier.h"
#include "platform/ElidingLabel.h"
#include "platform/ErrorReport.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace vantreel {

namespace {

using namespace std::chrono;

// The order is a contract: createCalendarControls and syncFilterControls both pair these entries
// by index with their own arrays of buttons. The strings go into the object names, so "High" gives
// "ImpactHigh"; they are not the captions, which come from impactName.
const std::pair<EventImpact, const char *> impactToggles[] = {
    {EventImpact::High, "High"},
    {EventImpact::Medium, "Medium"},
    {EventImpact::Low, "Low"},
    {EventImpact::Holiday, "Holiday"},
}; // the names of their buttons

// Counts whole seconds since the epoch, so milliseconds are dropped and the time zone of the
// QDateTime makes no difference to the result.
sys_seconds sysTimeOf(const QDateTime &time) {
    return sys_seconds(seconds(time.toSecsSinceEpoch()));
}

// Makes a checkable button that starts switched on. The caller connects it only afterwards, so
// this first setChecked changes no filter.
QToolButton *addToggle(QWidget *bar, const QString &name, const QString &caption) {
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setCheckable(true);
    button->setChecked(true);
    // Framed on and off alike, so that one switched off still reads as a button.
    return button;
}

// A filter keeps what it hides: showing a key takes it out of the hidden set.
template <typename Key> void setShownIn(std::set<Key> &hidden, const Key &key, bool shown) {
    // Both branches may be repeated without harm, because erasing an absent key or inserting a
    // present one leaves the set as it is. With USD hidden, shown = true empties the set again.
    if (shown)
        hidden.erase(key);
    else
        hidden.insert(key);
}

} // namespace

// Needs the central widget with its layout, StatusBar1 and ggg1 to exist already. Apart from the
// controls it sets the default clock and the default export file chooser, which setClock and
// setExportFileChooser may replace later.
void TForm1::createCalendarControls() {
    filterBar = new QWidget(centralWidget());
    filterBar->setObjectName(QStringLiteral("FilterBar"));
    filterBar->setAccessibleName(tr("Calendar filters"));
    auto *row = new QHBoxLayout(filterBar);
    row->setContentsMargins(8, 2, 8, 2);
    auto *caption = new QLabel(tr("Impact:"), filterBar);
    row->addWidget(caption);
    QToolButton **buttons[] = {&impactHigh, &impactMedium, &impactLow, &impactHoliday};
    // The array holds the addresses of the member pointers, so the loop fills impactHigh and the
    // others while it builds the buttons.
    for (std::size_t i = 0; i < std::size(impactToggles); ++i) {
        const auto [impact, name] = impactToggles[i];
        QToolButton *button = addToggle(filterBar, QStringLiteral("Impact") + QLatin1String(name),
                                        impactName(impact));
        button->setAccessibleDescription(tr("Show or hide the events of this impact"));
        *buttons[i] = button;
        row->addWidget(button);
        // toggled also fires when code changes the button, which is why syncFilterControls blocks
        // signals. The handler alters a copy: setFilter compares its argument with eventFilter,
        // and a change made in place would look like no change and be neither saved nor shown.
        connect(button, &QToolButton::toggled, this, [this, impact = impact](bool shown) {
            EventFilter changed = eventFilter;
            setShownIn(changed.hiddenImpacts, impact, shown);
            setFilter(changed);
        });
    }
    row->addSpacing(12);
    currencyButton = new QToolButton(filterBar);
    currencyButton->setObjectName(QStringLiteral("CurrencyButton"));
    currencyButton->setText(tr("Currencies"));
    currencyButton->setAccessibleDescription(tr("Currencies of the events shown"));
    currencyButton->setPopupMode(QToolButton::InstantPopup);
    currencyMenu = new QMenu(currencyButton);
    currencyMenu->setObjectName(QStringLiteral("CurrencyMenu"));
    currencyButton->setMenu(currencyMenu);
    // A tool button leaves no room for an instant menu's arrow, which then covers the caption.
    currencyButton->setMinimumWidth(currencyButton->sizeHint().width() +
                                    currencyButton->style()->pixelMetric(
                                        QStyle::PM_MenuButtonIndicator, nullptr, currencyButton));
    row->addWidget(currencyButton);
    row->addStretch(1);
    // Stays hidden until showImport; forgetCalendar hides it again.
    filterBar->hide();
    // Between the control area and the list.
    if (auto *column = qobject_cast<QVBoxLayout *>(centralWidget()->layout()))
        column->insertWidget(1, filterBar);

    // Where the bar is short the event's title gives way, not the countdown or the status.
    nextEventLabel = new ElidingLabel(StatusBar1);
    nextEventLabel->setObjectName(QStringLiteral("NextEventLabel"));
    nextEventLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StatusBar1->addPermanentWidget(nextEventLabel, 1);

    alertsMenu = ggg1->addMenu(tr("&Alerts"));
    alertsMenu->setObjectName(QStringLiteral("AlertsMenu"));
    alertsOn = alertsMenu->addAction(tr("Alerts &on"));
    alertsOn->setObjectName(QStringLiteral("AlertsOn"));
    alertsOn->setCheckable(true);
    alertsMenu->addSeparator();
    // The group is exclusive by default, so picking one lead time unticks the previous one without
    // further code.
    auto *leads = new QActionGroup(alertsMenu);
    for (const int lead : alertLeadMinutes) {
        QAction *action = alertsMenu->addAction(tr("&%1 minutes before").arg(lead));
        // restoreCalendarChoices finds the saved lead by this name, for example "AlertLead15" for
        // 15 minutes, so the two patterns must change together.
        action->setObjectName(QStringLiteral("AlertLead%1").arg(lead));
        action->setCheckable(true);
        leads->addAction(action);
        alertLeads << action;
        // triggered fires on the user's choice but not on setChecked, so ticking these actions
        // from code does not run setAlertOptions again.
        connect(action, &QAction::triggered, this, [this, lead] {
            AlertOptions changed = alerts;
            changed.lead = minutes(lead);
            setAlertOptions(changed);
        });
    }
    alertsMenu->addSeparator();
    alertMedium = alertsMenu->addAction(tr("&Medium impact too"));
    alertMedium->setObjectName(QStringLiteral("AlertMedium"));
    alertMedium->setCheckable(true);
    connect(alertsOn, &QAction::triggered, this, [this](bool on) {
        AlertOptions changed = alerts;
        changed.enabled = on;
        setAlertOptions(changed);
    });
    connect(alertMedium, &QAction::triggered, this, [this](bool on) {
        AlertOptions changed = alerts;
        changed.medium = on;
        setAlertOptions(changed);
    });

    timesMenu = ggg1->addMenu(tr("Time&s in"));
    timesMenu->setObjectName(QStringLiteral("TimesMenu"));
    // Exclusive as well: ticking one of the two zones from code unticks the other, so
    // setTimesInLocal and restoreCalendarChoices set only the chosen one.
    auto *zones = new QActionGroup(timesMenu);
    timesGmt = timesMenu->addAction(tr("&GMT"));
    timesGmt->setObjectName(QStringLiteral("TimesGmt"));
    timesLocal = timesMenu->addAction(tr("&local time"));
    timesLocal->setObjectName(QStringLiteral("TimesLocal"));
    for (QAction *action : {timesGmt, timesLocal}) {
        action->setCheckable(true);
        zones->addAction(action);
    }
    connect(timesGmt, &QAction::triggered, this, [this] { setTimesInLocal(false); });
    connect(timesLocal, &QAction::triggered, this, [this] { setTimesInLocal(true); });

    Ec8 = ggg1->addAction(tr("E&xport to calendar (.ics)…"));
    Ec8->setObjectName(QStringLiteral("Ec8"));
    Ec8->setEnabled(false);
    connect(Ec8, &QAction::triggered, this, command(&TForm1::Ec8Click));
    chooseExportFile = [this] {
        return QFileDialog::getSaveFileName(
            this, tr("Export to calendar"),
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                .filePath(QStringLiteral("economic-calendar.ics")),
            tr("iCalendar files (*.ics)"));
    };

    // Only made here; connectCalendarCommands connects and starts it.
    calendarTimer = new QTimer(this);
    calendarTimer->setObjectName(QStringLiteral("CalendarTimer"));
    currentTime = [] { return QDateTime::currentDateTimeUtc(); };

    connect(&services.notifier(), &DesktopNotifier::unavailable, this, [this](const QString &why) {
        setStatusText(tr("Alerts cannot be shown on the desktop: %1.").arg(why));
    });
}

// Assigns the fields directly instead of calling the setters, so starting up neither saves the
// choices again nor checks the alerts. The filter bar is left alone, as showImport syncs it once
// there are events.
void TForm1::restoreCalendarChoices() {
    const CalendarChoices choices = loadCalendarChoices(services.settingsFile());
    eventFilter = choices.filter;
    alerts = choices.alerts;
    localTimes = choices.localTimes;
    givenAlerts = choices.givenAlerts;
    alertsOn->setChecked(alerts.enabled);
    // A saved lead that matches none of the offered ones leaves them all unticked, while alerts
    // still carries the saved value.
    for (QAction *action : alertLeads)
        action->setChecked(action->objectName() ==
                           QStringLiteral("AlertLead%1").arg(alerts.lead.count()));
    alertMedium->setChecked(alerts.medium);
    (localTimes ? timesLocal : timesGmt)->setChecked(true);
}

// An equal filter returns at once, without a write to the settings or a refill of the list.
// Otherwise the controls are synced even when no calendar is shown, and the list is refilled only
// when one is.
void TForm1::setFilter(EventFilter filter) {
    if (filter == eventFilter)
        return;
    eventFilter = std::move(filter);
    saveCalendarChoices(services.settingsFile(), {eventFilter, alerts, localTimes, {}});
    syncFilterControls();
    if (calendarShown)
        showFilteredCalendar(true);
}

void TForm1::setAlertOptions(const AlertOptions &options) {
    alerts = options;
    saveCalendarChoices(services.settingsFile(), {eventFilter, alerts, localTimes, {}});
    alertsOn->setChecked(alerts.enabled);
    alertMedium->setChecked(alerts.medium);
    // An alert that the new options make due is given now rather than at the next tick of
    // calendarTimer.
    checkCalendarTime();
}

void TForm1::setTimesInLocal(bool local) {
    if (local == localTimes)
        return;
    localTimes = local;
    saveCalendarChoices(services.settingsFile(), {eventFilter, alerts, localTimes, {}});
    (localTimes ? timesLocal : timesGmt)->setChecked(true);
    checkCalendarTime(); // the label counts down whatever the list shows
    if (!calendarShown)
        return;
    ListView1->setShownRows(localTimes ? localRowsOf(ListView1->rows(), false) : ListRows());
    showTimesStatus();
    refreshPanel();
}

// Gives the panel the clock as it stands now. A clock set later reaches it through setClock, so
// the two together keep the day strip on the window's time whichever comes first.
void TForm1::takePanel(TForm2 &panel) {
    connectPanelHeadlines(panel);
    panel.dayStrip->setClock(currentTime);
}

void TForm1::setClock(std::function<QDateTime()> clock) {
    currentTime = std::move(clock);
    // forms is null until setForms, and made() is null until the panel exists. In both cases
    // takePanel hands over the clock later.
    if (TForm2 *panel = forms != nullptr ? forms->Form2.made() : nullptr)
        panel->dayStrip->setClock(currentTime);
}

// The order matters: calendarShown and importStatus must be set before showFilteredCalendar, whose
// status text needs both, and the currency menu must be filled before syncFilterControls can tick
// its entries.
void TForm1::showImport(EventList events, const QString &status) {
    importedEvents = std::move(events);
    calendarShown = true;
    importStatus = status;
    fillCurrencyMenu();
    syncFilterControls();
    filterBar->show();
    Ec8->setEnabled(true);
    showFilteredCalendar(false);
    // The week's today, when it holds it, rather than its first day.
    std::vector<std::string> items;
    for (int i = 0; i < ComboBox2->count(); ++i)
        items.push_back(ComboBox2->itemText(i).toStdString());
    // The rows hold GMT dates, so today is taken in UTC. At 23:30 on 4 March in a zone five hours
    // behind, it is 04:30 on 5 March in UTC, and 5 March is chosen.
    const QDate today = now().toUTC().date();
    const int todayItem =
        dateItemOfDay(items, year_month_day(std::chrono::year(today.year()),
                                            std::chrono::month(unsigned(today.month())),
                                            std::chrono::day(unsigned(today.day()))));
    // A negative result means today is not among the dates, and the first one, set by
    // CreateComboData, stays chosen. The box's signals are live again here, so an open panel
    // follows the change.
    if (todayItem >= 0)
        ComboBox2->setCurrentIndex(todayItem);
}

// Filters from importedEvents each time, never from the previous result, so events hidden before
// can come back.
void TForm1::showFilteredCalendar(bool keepDate) {
    filteredEvents = filtered(importedEvents, eventFilter);
    lastEvents = filteredEvents;
    // Read before CreateComboData clears the box, or there would be no date left to keep.
    const QString chosenDate = ComboBox2->currentText();
    // New content resets the list's model, and the handler in connectCalendarCommands takes a
    // reset for a feed's rows unless this flag is set. Without it, forgetCalendar would empty the
    // events in the middle of this method.
    settingCalendarRows = true;
    ListView1->setContent(filteredEvents.content(), filteredEvents.rated
                                                        ? impactMarks(filteredEvents.rowImpacts())
                                                        : std::vector<RowMark>());
    settingCalendarRows = false;
    if (localTimes)
        ListView1->setShownRows(localRowsOf(ListView1->rows(), false));
    showTimesStatus();
    {
        // The panel follows once, below, not for each step of the refill.
        const QSignalBlocker quiet(ComboBox2);
        CreateComboData();
        // findText gives -1 when the filter has removed every event of that date; the box then
        // stays on its first date.
        const int kept = keepDate ? ComboBox2->findText(chosenDate) : -1;
        if (kept >= 0)
            ComboBox2->setCurrentIndex(kept);
    }
    // Called by hand because the blocked box sent no signal.
    refreshPanel();
    checkCalendarTime();
}

// Runs when other rows replace the calendar's. lastEvents is left alone on purpose of the
// countdown, the alerts and the panel, which go on reading it.
void TForm1::forgetCalendar() {
    calendarShown = false;
    importedEvents = {};
    filteredEvents = {};
    filterBar->hide();
    Ec8->setEnabled(false);
    refreshPanel();
    // The alerts and the countdown go on from the events kept.
    checkCalendarTime();
}

// Builds "All", a separator, then one entry for each currency in the order of currenciesOf;
// syncFilterControls relies on that layout. The currencies come from the whole import, so a hidden
// one keeps its entry and can be shown again.
void TForm1::fillCurrencyMenu() {
    currencyMenu->clear();
    TextDecoder decode(QByteArray::fromStdString(importedEvents.encoding));
    QAction *all = currencyMenu->addAction(tr("All"));
    all->setObjectName(QStringLiteral("CurrencyAll"));
    all->setCheckable(true);
    // Works as a switch for the whole import: if no currency is hidden it hides them all,
    // otherwise it shows them all. With EUR shown and USD hidden, the first click shows both and
    // the next hides both. Hidden currencies that this import lacks stay hidden.
    connect(all, &QAction::triggered, this, [this] {
        EventFilter changed = eventFilter;
        const std::vector<std::string> currencies = currenciesOf(importedEvents);
        const bool allShown = std::ranges::none_of(currencies, [&](const std::string &c) {
            return eventFilter.hiddenCurrencies.contains(c);
        });
        for (const std::string &currency : currencies)
            setShownIn(changed.hiddenCurrencies, currency, !allShown);
        setFilter(changed);
    });
    currencyMenu->addSeparator();
    for (const std::string &currency : currenciesOf(importedEvents)) {
        QAction *action = currencyMenu->addAction(decode(currency));
        action->setObjectName(QStringLiteral("Currency") + decode(currency));
        action->setCheckable(true);
        // The undecoded currency is captured by value, as it is the key in the filter and the
        // loop's list is gone when the handler runs. setFilter only syncs the ticks and does not
        // refill the menu, so this action is not deleted during its own signal.
        connect(action, &QAction::triggered, this, [this, currency](bool shown) {
            EventFilter changed = eventFilter;
            setShownIn(changed.hiddenCurrencies, currency, shown);
            setFilter(changed);
        });
    }
}

void TForm1::syncFilterControls() {
    QToolButton *buttons[] = {impactHigh, impactMedium, impactLow, impactHoliday};
    for (std::size_t i = 0; i < std::size(impactToggles); ++i) {
        // setChecked would otherwise emit toggled, whose handler calls setFilter while the other
        // buttons still show the old state.
        const QSignalBlocker quiet(buttons[i]);
        buttons[i]->setChecked(!eventFilter.hiddenImpacts.contains(impactToggles[i].first));
        // A calendar page rates no impacts.
        buttons[i]->setEnabled(importedEvents.rated);
    }
    const std::vector<std::string> currencies = currenciesOf(importedEvents);
    bool allShown = true;
    const QList<QAction *> actions = currencyMenu->actions();
    // Skips "All" and the separator: three currencies make five actions, and indexes 0 to 2 map to
    // actions 2 to 4. The bound on the actions also covers a menu not filled yet.
    for (std::size_t i = 0; i < currencies.size() && i + 2 < std::size_t(actions.size()); ++i) {
        const bool shown = !eventFilter.hiddenCurrencies.contains(currencies[i]);
        actions[qsizetype(i + 2)]->setChecked(shown);
        allShown = allShown && shown;
    }
    if (!actions.isEmpty())
        actions.front()->setChecked(allShown);
}

// Always starts from importStatus, the GMT text, and not from the text in the bar, so switching
// back and forth between zones loses nothing.
void TForm1::showTimesStatus() {
    if (!calendarShown)
        return;
    QString text = importStatus;
    if (localTimes) {
        // The note on times leads the import's status; what follows it stays.
        // The weekly import's note is translated as its own text, the page's as this window's.
        for (const QString &gmt : {shownText(weeklyStatusText(0)), tr("* Times are listed GTM.")})
            if (text.startsWith(gmt)) {
                // Only the leading note is exchanged, and mid keeps the rest of the status. A
                // status that starts with neither note is shown unchanged, so the literal above
                // must match the one Ec1Click passes to showImport.
                text = tr("* Times are listed in local time (%1).")
                           .arg(now().toLocalTime().timeZoneAbbreviation()) +
                       text.mid(gmt.size());
                // text no longer starts as the import gave it, so it must not be compared with the
                // other note.
                break;
            }
    }
    setStatusText(text);
}

// The pointers lead into lastEvents and are valid only until showFilteredCalendar next replaces
// it; use them at once and do not store them.
std::vector<const ImportedEvent *> TForm1::chosenPairEvents() const {
    const PairCodes codes = pairCodesOfText(ComboBox3->currentText().toStdString());
    std::vector<const ImportedEvent *> chosen;
    for (const ImportedEvent &event : lastEvents.events)
        if (pairTakes(codes, event.code))
            chosen.push_back(&event);
    return chosen;
}

void TForm1::Ec8Click() {
    const QString path = chooseExportFile();
    if (path.isEmpty())
        return;
    // The file is UTF-8, whatever the events' encoding.
    TextDecoder decode(QByteArray::fromStdString(filteredEvents.encoding));
    const auto utf8 = [&](const std::string &bytes) { return decode(bytes).toStdString(); };
    // A copy, so that the conversion to UTF-8 leaves filteredEvents in the import's own encoding,
    // which the rest of the window decodes by.
    std::vector<ImportedEvent> events = filteredEvents.events;
    for (ImportedEvent &event : events) {
        event.currency = utf8(event.currency);
        event.title = utf8(event.title);
        event.forecast = utf8(event.forecast);
        event.previous = utf8(event.previous);
    }
    // Pointers are taken only now that the copy is complete; it must not grow or shrink while they
    // are in use.
    std::vector<const ImportedEvent *> shown;
    for (const ImportedEvent &event : events)
        shown.push_back(&event);
    QString reason;
    // A null writer comes with its reason and ends the command before the chosen file is opened.
    const ICalendarWriter writeICalendar = iCalendarWriterOf(calendarExportModule(), reason);
    if (writeICalendar == nullptr)
        throw Error(tr("Cannot export the calendar to %1: %2")
                        .arg(QDir::toNativeSeparators(path), reason)
                        .toStdString());
    const QByteArray text = QByteArray::fromStdString(
        writeICalendar(calendarEntriesOf(shown, alerts.lead), sysTimeOf(now())));
    // Written beside the file and renamed over it, so a failure leaves no part of one.
    QSaveFile file(path);
    // The steps stop at the first failure, a short write included, and without a successful commit
    // QSaveFile leaves an existing file at path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Error(tr("Cannot export the calendar to %1: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString())
                        .toStdString());
    const QString where = QDir::toNativeSeparators(path);
    setStatusText(shown.size() == 1 ? tr("1 event exported to %1.").arg(where)
                                    : tr("%1 events exported to %2.").arg(shown.size()).arg(where));
}

// Runs on each tick of calendarTimer and after changes of the pair, the events, the zone or the
// alert options. The countdown and the alerts use one reading of the clock, so they agree with
// each other.
void TForm1::checkCalendarTime() {
    // The calendar's events as last shown, also while a feed has taken the list.
    if (lastEvents.empty()) {
        nextEventLabel->clear();
        return;
    }
    const std::vector<const ImportedEvent *> events = chosenPairEvents();
    const sys_seconds at = sysTimeOf(now());
    const std::optional<NextEvent> next = nextEventOf(events, at);
    nextEventLabel->setText(nextEventText(next, eventsEncoding(), localTimes),
                            next ? TextDecoder(eventsEncoding())(next->event->title) : QString());

    // givenAlerts tells the schedule what has already been notified. With nothing due the method
    // ends here, so an ordinary tick writes no settings.
    const std::vector<DueAlert> due = alertSchedule.check(events, alerts, at, givenAlerts);
    if (due.empty())
        return;
    for (const DueAlert &alert : due) {
        services.notifier().notify(alertTitle(alert, eventsEncoding()),
                                   alertBody(*alert.event, eventsEncoding()));
        givenAlerts.insert(alertKey(*alert.event));
    }
    // Drops the keys of past events, so the saved set does not grow from week to week. It is
    // stored at once, and restoreCalendarChoices reads it back at the next start.
    givenAlerts = withoutPastAlerts(givenAlerts, at);
    rememberGivenAlerts(services.settingsFile(), givenAlerts);
}

} // namespace vantreel
