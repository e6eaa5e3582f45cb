#include "platform/WrappingLabel.h"

#include <QFontMetricsF>
#include <cmath>

namespace vantreel {

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
    setWordWrap(true);
}

void WrappingLabel::setWidestText(const QString &text) {
    widestText = text;
    updateGeometry();
}

QSize WrappingLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    // Rounded up, and a pixel to spare: a text laid out in exactly its advance
    // may still break.
    const qreal advance =
        QFontMetricsF(font()).horizontalAdvance(widestText.isEmpty() ? text() : widestText);
    const int oneLine =
        int(std::ceil(advance)) + 1 + margins.left() + margins.right() + 2 * margin();
    return {oneLine, heightForWidth(oneLine)};
}

} // namespace vantreel
