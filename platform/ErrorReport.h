#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace vantreel {

// The one place where an error that a command lets through is shown. By
// default a message box over the report window; tests install a sink that
// records the texts instead.
using ErrorSink = std::function<void(const QString &message)>;

// Replaces the default message box; an empty sink restores it.
void setErrorSink(ErrorSink sink);

// The window the message box is shown over (the main window).
void setErrorReportWindow(QWidget *window);

// Shows one error text through the current sink.
void reportError(const QString &message);

// Runs a command and reports what it throws, so that no exception ever
// reaches Qt's event loop.
template <typename Command> void runReported(Command &&command) {
    try {
        command();
    } catch (const std::exception &error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
}

// A slot for connect() that runs receiver->handler() through runReported.
template <typename Receiver> auto reported(Receiver *receiver, void (Receiver::*handler)()) {
    return [receiver, handler] { runReported([&] { (receiver->*handler)(); }); };
}

} // namespace vantreel
