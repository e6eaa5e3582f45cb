/*
 * Prepares secondary windows without showing them, and later brings them up on demand.
 */
#include "platform/SecondaryWindow.h"

#include <QShortcut>
#include <QWidget>

namespace vantreel {

void setUpSecondaryWindow(QWidget &window, const QString &objectName, const QString &title,
                          const QRect &geometry) {
    window.setObjectName(objectName);
    window.setWindowTitle(title);
    window.move(geometry.topLeft());
    window.resize(geometry.size());
    // Set a window up only once: a second Escape shortcut would make the key ambiguous, and
    // activated would no longer fire.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

void showInFront(QWidget &window) {
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace vantreel
