/*
 * Draws a label's text itself so that one marked part can give way. The size hints tell the layout
 * the full and the shortest useful width, and paintEvent draws what shownText derives from the
 * actual width. Hints and drawing both measure with widthFor, so they agree on when the text fits.
 */
#include "platform/ElidingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <cmath>

namespace vantreel {

ElidingLabel::ElidingLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void ElidingLabel::setText(const QString &text, const QString &elidablePart) {
    part = elidablePart;
    QLabel::setText(text);
    setToolTip(text);
    // A new part with the same text already changes the minimum width and the drawn text.
    updateGeometry();
    update();
}

int ElidingLabel::widthFor(const QString &text) const {
    const QMargins margins = contentsMargins();
    // Rounded up, and a pixel to spare, so that a text laid out in its advance is not cut.
    const qreal advance = QFontMetricsF(font()).horizontalAdvance(text);
    return int(std::ceil(advance)) + 1 + margins.left() + margins.right() + 2 * margin();
}

QSize ElidingLabel::sizeHint() const {
    return {widthFor(text()), QLabel::sizeHint().height()};
}

QSize ElidingLabel::minimumSizeHint() const {
    const qsizetype at = part.isEmpty() ? -1 : text().lastIndexOf(part);
    // A part that is empty or not found leaves the whole text as the minimum.
    const QString shortest =
        at < 0 ? text() : QString(text()).replace(at, part.size(), QStringLiteral("…"));
    return {widthFor(shortest), QLabel::minimumSizeHint().height()};
}

QString ElidingLabel::shownText() const {
    const QString &full = text();
    const qsizetype at = part.isEmpty() ? -1 : full.lastIndexOf(part);
    if (at < 0 || width() >= widthFor(full))
        return full;
    const QString rest = QString(full).remove(at, part.size());
    // widthFor(rest) already counts the margins: a width of 100 and a rest of 40 leave 60 for the
    // part.
    const int room = std::max(0, width() - widthFor(rest));
    const QString shortened = fontMetrics().elidedText(part, Qt::ElideMiddle, room);
    // With no room for even an ellipsis elidedText can return nothing; the cut is still marked, as
    // in minimumSizeHint.
    return QString(full).replace(at, part.size(),
                                 shortened.isEmpty() ? QStringLiteral("…") : shortened);
}

void ElidingLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, int(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shownText(), foregroundRole());
}

} // namespace vantreel
