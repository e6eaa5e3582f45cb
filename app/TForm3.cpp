#include "app/TForm3.h"

#include "platform/WindowKeys.h"

#include <QFontDatabase>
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
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    return withCrLf(all.selectedText());
}

QMimeData *TMemo::createMimeDataFromSelection() const {
    auto *mime = new QMimeData;
    mime->setText(withCrLf(textCursor().selectedText()));
    return mime;
}

TForm3::TForm3(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Economic event panel"));
    move(252, 189);
    resize(533, 456);

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Script"));
    Memo1->setAccessibleDescription(QStringLiteral("Chart script of the chosen events, to copy"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A script reads best with its columns lined up.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    closeOnEscape(this);
}

} // namespace vantreel
