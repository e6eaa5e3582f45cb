/*
 * Lays out a chart time box above a script text box and gives the script out with CR LF line
 * breaks. Reading the whole text and copying a selection both pass through withCrLf, so their
 * breaks agree. The constructor fills the chart time box from choices, and chartTimeChoice maps
 * the box's index back to that list.
 */
#include "app/TForm3.h"

#include "platform/SecondaryWindow.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QTextCursor>
#include <QVBoxLayout>

namespace vantreel {

namespace {

// The text box keeps lines as paragraphs; outside they end in CR LF.
QString withCrLf(QString text) {
    return text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

} // namespace

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent) {}

QString TMemo::text() const {
    // A cursor of its own leaves the user's selection alone. selectedText marks each paragraph
    // break with U+2029, which withCrLf replaces.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    return withCrLf(all.selectedText());
}

QMimeData *TMemo::createMimeDataFromSelection() const {
    auto *mime = new QMimeData;
    mime->setText(withCrLf(textCursor().selectedText()));
    return mime;
}

TForm3::TForm3(QWidget *parent) : QWidget(parent), choices(chartTimeChoices()) {
    setUpSecondaryWindow(*this, QStringLiteral("Form3"), tr("Economic event panel"),
                         QRect(252, 189, 533, 456));

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(tr("Script"));
    Memo1->setAccessibleDescription(tr("Chart script of the chosen events, to copy"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A script reads best with its columns lined up.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    chartTimeBox = new QComboBox(this);
    chartTimeBox->setObjectName(QStringLiteral("chartTimeBox"));
    // Items keep the order of choices, since chartTimeChoice uses the box's index in that list.
    for (const ChartTimeChoice &choice : choices)
        chartTimeBox->addItem(choice.caption);
    chartTimeBox->setAccessibleDescription(
        tr("Time zone of the chart the script marks its events in"));
    chartTimeLabel = new QLabel(tr("Chart time"), this);
    chartTimeLabel->setBuddy(chartTimeBox);

    auto *chartTimeRow = new QHBoxLayout;
    chartTimeRow->setContentsMargins(6, 4, 6, 4);
    // Its own gap: a row takes its parent's spacing, which is none here.
    chartTimeRow->setSpacing(6);
    chartTimeRow->addWidget(chartTimeLabel);
    chartTimeRow->addWidget(chartTimeBox);
    chartTimeRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(chartTimeRow);
    layout->addWidget(Memo1);
}

// With no current item the index is -1, raised to 0 for the first choice, so choices must not be
// empty. The reference lasts only as long as this form.
const ChartTimeChoice &TForm3::chartTimeChoice() const {
    return choices.at(std::max(0, chartTimeBox->currentIndex()));
}

} // namespace vantreel
