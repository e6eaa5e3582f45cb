#pragma once

#include "common/Errors.h"
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <concepts>
#include <exception>
#include <functional>

namespace vantreel {

// One error as the report shows it.
struct ReportedError {
    QString message; // the box's text
    QString details; // why and where, the box's informative text; may be empty
    // The window whose command failed, over which the box is shown; may be null.
    QPointer<QWidget> window;
};

// The one place where an error that a command lets through is shown. By
// default a message box over the failed command's window; tests install a
// sink that records the errors instead. The report belongs to the services
// object (platform/Services.h); these functions reach the one alive.
using ErrorSink = std::function<void(const ReportedError &error)>;

// Replaces the default message box; an empty sink restores it.
void setErrorSink(ErrorSink sink);

// A sink that takes the message alone.
template <typename MessageSink>
requires std::invocable<MessageSink &, const QString &>
void setErrorSink(MessageSink sink) {
    setErrorSink(ErrorSink(
        [sink = std::move(sink)](const ReportedError &error) mutable { sink(error.message); }));
}

// Shows one error through the current sink.
void reportError(const ReportedError &error);

// Runs a command and reports what it throws over window, so that no exception
// ever reaches Qt's event loop.
template <typename Command> void runReported(Command &&command, QWidget *window = nullptr) {
    try {
        command();
    } catch (const Error &error) {
        reportError({shownMessage(error), QString::fromUtf8(error.details()), window});
    } catch (const std::exception &error) {
        reportError({shownMessage(error), {}, window});
    } catch (...) {
        reportError({QCoreApplication::translate("vantreel", "Unknown error"), {}, window});
    }
}

// The window a receiver belongs to: the widget's own window, null for any other object.
[[nodiscard]] QWidget *windowOf(QObject *receiver);

// A slot for connect() that runs receiver->handler() through runReported,
// reporting over the receiver's window.
template <typename Receiver> auto reported(Receiver *receiver, void (Receiver::*handler)()) {
    return
        [receiver, handler] { runReported([&] { (receiver->*handler)(); }, windowOf(receiver)); };
}

} // namespace vantreel
