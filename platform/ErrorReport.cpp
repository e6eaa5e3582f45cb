/*
 * Forwards error reporting to the current services object, which keeps the sink.
 */
#include "platform/ErrorReport.h"

#include "platform/Services.h"

namespace vantreel {

void setErrorSink(ErrorSink sink) {
    Services::current().setErrorSink(std::move(sink));
}

void reportError(const ReportedError &error) {
    Services::current().reportError(error);
}

QWidget *windowOf(QObject *receiver) {
    // A null receiver also gives null here.
    auto *widget = qobject_cast<QWidget *>(receiver);
    return widget ? widget->window() : nullptr;
}

} // namespace vantreel
