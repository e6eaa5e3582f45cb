#include "app/CalendarCommands.h"

#include "app/TForm1.h"
#include "calendar/EventList.h"
#include "common/Errors.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>

namespace vantreel {

std::string localPath(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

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

RemovedOnExit::~RemovedOnExit() {
    QFile::remove(filePath);
}

PairCodes chosenPairCodes(const QComboBox &pairBox) {
    // What the box shows counts, typed or picked: its current index only
    // follows typing once Return is pressed.
    return pairCodesOfText(pairBox.currentText().toStdString());
}

namespace {

// The day and the pair the boxes choose: the date box's text turned back into
// bytes by the list's encoding, as its items were decoded, and the pair box's
// codes of its text (chosenPairCodes).
struct ChosenDayAndPair {
    std::string date;
    PairCodes pair;
};

ChosenDayAndPair chosenDayAndPair(const TForm1 &form) {
    TextEncoder encode(form.ListView1->textEncoding());
    return {encode(form.ComboBox2->currentText()), chosenPairCodes(*form.ComboBox3)};
}

} // namespace

std::vector<std::string> SelectEventTexts(const TForm1 &form, int leftOut) {
    const ChosenDayAndPair chosen = chosenDayAndPair(form);
    return SelectEventTexts(chosen.date, chosen.pair, form.ListView1->rows(), leftOut);
}

std::vector<std::size_t> takenRows(const TForm1 &form) {
    const ChosenDayAndPair chosen = chosenDayAndPair(form);
    return takenRowsOf(chosen.date, chosen.pair, form.ListView1->rows());
}

CalendarFilesCleanup::~CalendarFilesCleanup() {
    for (const QString &name : {calendarPageFile, calendarTableFile, selectedTextsFile})
        QFile::remove(form.workingFilePath(name));
}

} // namespace vantreel
