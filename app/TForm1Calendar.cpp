#include "app/CalendarCommands.h"
#include "app/Forms.h"
#include "app/ImpactMarks.h"
#include "app/TForm1.h"
#include "calendar/CalendarImport.h"
#include "calendar/CellExtraction.h"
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
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>

namespace vantreel {

namespace {

std::string readWholeFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(localPath(path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(
            QCoreApplication::translate("vantreel", "Cannot read file %1").arg(path).toStdString());
    return bytes.toStdString();
}

// Deletes a working file when it goes out of scope; a missing file is no error.
class RemovedOnExit {
public:
    explicit RemovedOnExit(QString path) : filePath(std::move(path)) {}
    ~RemovedOnExit() { QFile::remove(filePath); }
    RemovedOnExit(const RemovedOnExit &) = delete;
    RemovedOnExit &operator=(const RemovedOnExit &) = delete;

private:
    QString filePath;
};

} // namespace

void TForm1::connectCalendarCommands() {
    connect(Ec1, &QAction::triggered, this, command(&TForm1::Ec1Click));
    connect(Ec6, &QAction::triggered, this, command(&TForm1::Ec6Click));
    connect(Ec7, &QAction::triggered, this, command(&TForm1::Ec7Click));
}

void TForm1::Ec1Click() {
    const QString url =
        settings().calendarHost + QStringLiteral("/resources/calendar/calendar.asp");
    const QString pagePath = workingFilePath(calendarPageFile);
    {
        // Leaving this block, by an error too, puts the cursor back.
        const BusyCursor busy;
        if (!downloadWorkingFile(url, pagePath))
            return;

        const std::string page = readWholeFile(pagePath);
        const std::vector<std::string> lines = pageLinesOf(page);
        const std::string tablePath = localPath(workingFilePath(calendarTableFile));
        saveLinesCrLf(tablePath, copyFragment(lines, findMarkers(lines)));

        // A failed extraction leaves the cells found so far, which is all the
        // import can use anyway.
        std::string pending;
        ExtractCellTexts(tablePath, pending);

        ListView1->setTextEncoding(QByteArray::fromStdString(metaCharsetOf(page)));
        ListView1->setHtmlEntitiesDecoded(true); // the page's cells are HTML text
        ListView1->setRows(groupCalendarRows(collectCells(CellTexts)));
    }
    setStatusText(tr("* Times are listed GTM."));
    CreateComboData();
}

void TForm1::Ec7Click() {
    const QString path = workingFilePath(weeklyCalendarFile);
    const RemovedOnExit removed(path);
    WeeklyCalendar calendar;
    {
        const BusyCursor busy;
        if (!downloadWorkingFile(settings().weeklyCalendarUrl, path))
            return;
        calendar = readWeeklyCalendar(readWholeFile(path));
    }
    ListView1->setTextEncoding("UTF-8");      // the reader has read the export into it
    ListView1->setHtmlEntitiesDecoded(false); // the reader has decoded them
    ListView1->setRows(std::move(calendar.rows));
    ListView1->setRowMarks(impactMarks(calendar.impacts));
    setStatusText(shownText(weeklyStatusText(calendar.untimedEvents, calendar.undatedEvents)));
    CreateComboData();
}

void TForm1::CreateComboData() {
    ComboBox2->clear();
    ComboBox2->clearEditText();
    TextDecoder decode(ListView1->textEncoding());
    for (const std::string &date : dateItemsOf(ListView1->rows()))
        ComboBox2->addItem(decode(date));
    if (ComboBox2->count() > 0)
        ComboBox2->setCurrentIndex(0);
}

void TForm1::Ec6Click() {
    const CalendarFilesCleanup cleanup(*this);
    const BusyCursor busy;
    std::vector<std::string> texts = SelectEventTexts(*this, 0);
    // Three blanks push the last real group out of the six slots.
    texts.insert(texts.end(), 3, " ");
    saveLinesCrLf(localPath(workingFilePath(selectedTextsFile)), texts);

    // A calendar row makes one panel row, so the taken rows' marks go to the
    // panel rows in the same order.
    std::vector<RowMark> marks;
    for (const std::size_t row : takenRows(*this))
        marks.push_back(ListView1->rowMark(int(row)));

    TForm2 &panel = *forms->Form2;
    panel.ListView2->setTextEncoding(ListView1->textEncoding());
    panel.ListView2->setHtmlEntitiesDecoded(ListView1->htmlEntitiesDecoded());
    panel.ListView2->setRows(groupPanelRows(texts));
    panel.ListView2->setRowMarks(std::move(marks));
    panel.showDayStrip(QDate::fromString(ComboBox2->currentText(), QStringLiteral("M/d/yyyy")));
    showInFront(panel);
}

} // namespace vantreel
