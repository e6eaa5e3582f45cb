/*
 * Finds the window for an error report; null receivers give null.
 */
#include "platform/ErrorReport.h"

namespace vantreel {

QWidget *windowOf(QObject *receiver) {
    auto *widget = qobject_cast<QWidget *>(receiver);
    return widget ? widget->window() : nullptr;
}

} // namespace vantreel
