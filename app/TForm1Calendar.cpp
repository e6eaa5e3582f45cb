#include "app/CalendarCommands.h"
#include "app/Forms.h"
#include "app/TForm1.h"
#include "calendar/CalendarImport.h"
#include "calendar/CellExtraction.h"
#include "calendar/EventSelection.h"
#include "common/Errors.h"
#include "common/Text.h"
#include "platform/BusyCursor.h"
#include "platform/DownloadToFile.h"
#include "platform/ErrorReport.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>

namespace vantreel {

namespace {

std::string readWholeFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(localPath(path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error("Cannot read file " + localPath(path));
    return bytes.toStdString();
}

} // namespace

void TForm1::connectCalendarCommands() {
    connect(Ec1, &QAction::triggered, this, reported(this, &TForm1::Ec1Click));
    connect(Ec6, &QAction::triggered, this, reported(this, &TForm1::Ec6Click));
}

void TForm1::Ec1Click() {
    const QString url =
        buildSettings.calendarHost + QStringLiteral("/resources/calendar/calendar.asp");
    const QString pagePath = workingFilePath(calendarPageFile);
    {
        // Leaving this block, by an error too, puts the cursor back.
        const BusyCursor busy;
        if (!DownloadToFile(url, pagePath))
            throw Error("Chyba připojení!!");
        if (!QFileInfo::exists(pagePath))
            throw Error("Soubor chybně uložen!");

        const std::string page = readWholeFile(pagePath);
        const std::vector<std::string> lines = PageLinesOf(page);
        const std::string tablePath = localPath(workingFilePath(calendarTableFile));
        saveLinesCrLf(tablePath, CopyFragment(lines, FindMarkers(lines)));

        // A failed extraction leaves the cells found so far, which is all the
        // import can use anyway.
        std::string pending;
        ExtractCellTexts(tablePath, pending);

        ListView1->setTextEncoding(QByteArray::fromStdString(DeclaredCharsetOf(page)));
        ListView1->setCellConversion({}, {});
        ListView1->setRows(GroupCalendarRows(CollectCells(CellTexts)));
    }
    StatusBar1->showMessage(QStringLiteral("* Times are listed GTM."));
    CreateComboData();
}

void TForm1::CreateComboData() {
    ComboBox2->clear();
    ComboBox2->clearEditText();
    TextDecoder decode(ListView1->textEncoding());
    for (const std::string &date : DateItemsOf(ListView1->rows()))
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

    TForm2 &panel = *forms.Form2;
    panel.ListView2->setTextEncoding(ListView1->textEncoding());
    panel.ListView2->setRows(GroupPanelRows(texts));
    panel.show();
    panel.raise();
    panel.activateWindow();
}

} // namespace vantreel
