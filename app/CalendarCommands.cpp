#include "app/CalendarCommands.h"

#include "app/TForm1.h"
#include "calendar/EventSelection.h"

#include <QComboBox>
#include <QFile>
#include <QStringEncoder>

namespace vantreel {

std::string localPath(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

namespace {

// The date box's text turned back into bytes by the list's encoding, as its
// items were decoded.
std::string chosenDate(const TForm1 &form) {
    QStringEncoder encoder(form.ListView1->textEncoding().constData());
    return QByteArray(encoder.encode(form.ComboBox2->currentText())).toStdString();
}

} // namespace

std::vector<std::string> SelectEventTexts(const TForm1 &form, int leftOut) {
    return SelectEventTexts(chosenDate(form), form.ComboBox3->currentIndex(),
                            form.ListView1->rows(), leftOut);
}

std::vector<std::size_t> TakenRows(const TForm1 &form) {
    return TakenRowsOf(chosenDate(form), form.ComboBox3->currentIndex(), form.ListView1->rows());
}

CalendarFilesCleanup::~CalendarFilesCleanup() {
    for (const QString &name : {calendarPageFile, calendarTableFile, selectedTextsFile})
        QFile::remove(form.workingFilePath(name));
}

} // namespace vantreel
