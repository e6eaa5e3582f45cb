/*
 * Pushes and pops Qt's stack of override cursors, so nested objects balance.
 */
#include "platform/BusyCursor.h"

#include <QApplication>

namespace vantreel {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace vantreel
