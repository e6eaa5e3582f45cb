#pragma once

#include "app/ChartTimeZones.h"

#include <QPlainTextEdit>
#include <QWidget>

class QComboBox;
class QLabel;

namespace vantreel {

// A multi-line text box whose line breaks are CR LF, both in its text and in
// what a copy out of it takes, so a script is copied as it was written.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);

    // The whole text, every line break written CR LF (setPlainText takes CR
    // LF, LF and CR alike as a line break).
    [[nodiscard]] QString text() const;

protected:
    [[nodiscard]] QMimeData *createMimeDataFromSelection() const override;
};

// The script output window: the generated script, selected, ready to copy,
// in the chart time chosen above it.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    QLabel *chartTimeLabel;
    // The chart time of the script; the choice lasts while the program runs.
    QComboBox *chartTimeBox;
    TMemo *Memo1;

    [[nodiscard]] const ChartTimeChoice &chartTimeChoice() const;

private:
    QList<ChartTimeChoice> choices;
};

} // namespace vantreel
