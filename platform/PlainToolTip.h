#pragma once

#include <QRect>
#include <QString>

class QPoint;
class QWidget;

namespace vantreel {

// Shows text as a tooltip word for word. Qt takes a tooltip that begins like HTML ("<b>", or
// an error page's "<html>") for markup and shows only what the markup leaves, so texts from
// outside (feeds, pages, exports) go through here. As QToolTip::showText otherwise; an empty
// text hides the tooltip.
void showPlainToolTip(const QPoint &globalPos, const QString &text, QWidget *widget,
                      const QRect &rect = {});

} // namespace vantreel
