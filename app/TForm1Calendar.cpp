#include "app/CalendarChoices.h"
#include "app/CalendarCommands.h"
#include "app/DayStrip.h"
#include "app/Forms.h"
#include "app/ImpactMarks.h"
#include "app/TForm1.h"
#include "calendar/CalendarImport.h"
#include "calendar/EventSelection.h"
#include "calendar/WeeklyCalendar.h"
#include "common/Errors.h"
#include "common/Text.h"
#include "platform/BusyCursor.h"
#include "platform/ErrorReport.h"
#include "platform/SecondaryWindow.h"
#include "platform/Translation.h"
#include "xml/Charset.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>

namespace vantreel {

void TForm1::connectCalendarCommands() {
    connect(Ec1, &QAction::triggered, this, command(&TForm1::Ec1Click));
    connect(Ec6, &QAction::triggered, this, command(&TForm1::Ec6Click));
    connect(Ec7, &QAction::triggered, this, command(&TForm1::Ec7Click));
    // The open panel follows every change of what it shows.
    connect(ComboBox2, &QComboBox::currentTextChanged, this, [this] { refreshPanel(); });
    connect(ComboBox3, &QComboBox::currentTextChanged, this, [this] {
        refreshPanel();
        checkCalendarTime();
    });
    // Any other rows in the list (a feed) end the calendar's view.
    connect(&ListView1->model(), &QAbstractItemModel::modelReset, this, [this] {
        if (!settingCalendarRows && calendarShown)
            forgetCalendar();
    });
    // A tick is no command of the user's: it leaves the status text to the last one.
    connect(calendarTimer, &QTimer::timeout, this,
            reported(services, this, &TForm1::checkCalendarTime));
    calendarTimer->start(30 * 1000);
}

void TForm1::Ec1Click() {
    const QString url =
        settings().calendarHost + QStringLiteral("/resources/calendar/calendar.asp");
    const QString pagePath = workingFilePath(calendarPageFile);
    // The page and the table serve this import alone; a disk they fill would fail the next
    // command, so they go however the import ends.
    const RemovedOnExit pageRemoved(pagePath);
    const RemovedOnExit tableRemoved(workingFilePath(calendarTableFile));
    CalendarPage imported;
    {
        // Leaving this block, by an error too, puts the cursor back.
        const BusyCursor busy;
        if (!downloadWorkingFile(url, pagePath))
            return;

        imported = importCalendarPage(readWholeFile(pagePath));
        // The table is written as the import's working file; the rows come from memory.
        saveLinesCrLf(localPath(workingFilePath(calendarTableFile)), imported.table);
    }
    weeklyShown = false;
    showImport(eventListOf(imported), tr("* Times are listed GTM."));
}

void TForm1::CreateComboData() {
    ComboBox2->clear();
    ComboBox2->clearEditText();
    TextDecoder decode(ListView1->textEncoding());
    // Each item keeps its date's bytes, which no decoding changes.
    for (const std::string &date : dateItemsOf(ListView1->rows()))
        ComboBox2->addItem(decode(date), QByteArray::fromStdString(date));
    if (ComboBox2->count() > 0)
        ComboBox2->setCurrentIndex(0);
}

void TForm1::Ec6Click() {
    const CalendarFilesCleanup cleanup(workingFolder);
    const BusyCursor busy;
    std::vector<std::string> texts = chosenEventsOf(lastEvents, choice(), 0).texts;
    // Three blanks push the last real group out of the six slots.
    texts.insert(texts.end(), 3, " ");
    saveLinesCrLf(localPath(workingFilePath(selectedTextsFile)), texts);
    fillPanel();
    showInFront(*forms->Form2);
}

EventChoice TForm1::choice() const {
    // A picked date gives its own bytes; a typed one goes into bytes by the events' encoding.
    // What the pair box shows counts, typed or picked.
    const int item = ComboBox2->currentIndex();
    const QString date = ComboBox2->currentText();
    return {item >= 0 && ComboBox2->itemText(item) == date
                ? ComboBox2->itemData(item).toByteArray().toStdString()
                : TextEncoder(eventsEncoding())(date),
            chosenPairCodes(*ComboBox3)};
}

void TForm1::refreshPanel() {
    // A panel not made yet is filled when first shown.
    if (const TForm2 *panel = forms != nullptr ? forms->Form2.made() : nullptr;
        panel != nullptr && panel->isVisible())
        fillPanel();
}

void TForm1::fillPanel() {
    TForm2 &panel = *forms->Form2;
    panel.showEvents(
        lastEvents, choice(), localTimes,
        [this](const std::vector<std::size_t> &taken) { return panelHeadlines(taken); });
    if (lastEvents.empty())
        panel.setEmptyReason(tr("No calendar imported yet"));
    else
        panel.setEmptyReason(
            tr("No events for %1 on %2").arg(ComboBox3->currentText(), ComboBox2->currentText()));
}

} // namespace vantreel
