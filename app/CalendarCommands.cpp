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

std::vector<std::string> SelectEventTexts(const TForm1 &form, int leftOut) {
    QStringEncoder encoder(form.ListView1->textEncoding().constData());
    const QByteArray date = encoder.encode(form.ComboBox2->currentText());
    return SelectEventTexts(std::string_view(date.constData(), std::size_t(date.size())),
                            form.ComboBox3->currentIndex(), form.ListView1->rows(), leftOut);
}

CalendarFilesCleanup::~CalendarFilesCleanup() {
    for (const QString &name : {calendarPageFile, calendarTableFile, selectedTextsFile})
        QFile::remove(form.workingFilePath(name));
}

} // namespace vantreel
