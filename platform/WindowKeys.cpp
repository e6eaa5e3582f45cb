/*
 * Binds Escape to close() on the given window, which as parent also owns the shortcut.
 */
#include "platform/WindowKeys.h"

#include <QShortcut>
#include <QWidget>

namespace vantreel {

void closeOnEscape(QWidget *window) {
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

} // namespace vantreel
