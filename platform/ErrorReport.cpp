#include "platform/ErrorReport.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace vantreel {

namespace {

QPointer<QWidget> &reportWindow() {
    static QPointer<QWidget> window;
    return window;
}

ErrorSink &currentSink() {
    static ErrorSink sink;
    return sink;
}

void showMessageBox(const QString &message) {
    QMessageBox::critical(reportWindow(), QGuiApplication::applicationDisplayName(), message);
}

} // namespace

void setErrorSink(ErrorSink sink) {
    currentSink() = std::move(sink);
}

void setErrorReportWindow(QWidget *window) {
    reportWindow() = window;
}

void reportError(const QString &message) {
    if (currentSink())
        currentSink()(message);
    else
        showMessageBox(message);
}

} // namespace vantreel
