#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace vantreel {

// Gives a secondary window its name, title and place at start, and lets Escape close it,
// which for such a window only hides it.
void setUpSecondaryWindow(QWidget &window, const QString &objectName, const QString &title,
                          const QRect &geometry);

// Shows a window that a command has filled and brings it to the front, without making it
// modal.
void showInFront(QWidget &window);

} // namespace vantreel
