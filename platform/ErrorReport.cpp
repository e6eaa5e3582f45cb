#include "platform/ErrorReport.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace vantreel {

namespace {

ErrorSink &currentSink() {
    static ErrorSink sink;
    return sink;
}

// Parented to the failed command's window, so that the box stacks over that window and
// raises no other.
void showMessageBox(const ReportedError &error) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), error.message,
                    QMessageBox::Ok, error.window);
    box.setInformativeText(error.details);
    box.exec();
}

} // namespace

void setErrorSink(ErrorSink sink) {
    currentSink() = std::move(sink);
}

void reportError(const ReportedError &error) {
    if (currentSink())
        currentSink()(error);
    else
        showMessageBox(error);
}

QWidget *windowOf(QObject *receiver) {
    auto *widget = qobject_cast<QWidget *>(receiver);
    return widget ? widget->window() : nullptr;
}

} // namespace vantreel
