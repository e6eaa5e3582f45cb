#include "platform/PlainToolTip.h"

#include <QTextDocument>
#include <QToolTip>

namespace vantreel {

void showPlainToolTip(const QPoint &globalPos, const QString &text, QWidget *widget,
                      const QRect &rect) {
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // A tooltip has no text format of its own: the text goes as markup that says it
    // exactly, its lines kept and unwrapped as a plain tooltip shows them.
    QToolTip::showText(globalPos, Qt::convertFromPlainText(text, Qt::WhiteSpacePre), widget, rect);
}

} // namespace vantreel
