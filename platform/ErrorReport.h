#pragma once

#include "common/Errors.h"
#include "platform/ReportedError.h"
#include "platform/Services.h"
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QWidget>
#include <exception>

namespace vantreel {

// The one place where an error that a command lets through is shown: the report of the
// services the command's window holds (Services::reportError), by default a message box over
// that window; a test has it record the errors instead (Services::setErrorSink).

// Runs a command and reports what it throws through services over window, so that no
// exception ever reaches Qt's event loop.
template <typename Command>
void runReported(const Services &services, Command &&command, QWidget *window = nullptr) {
    try {
        command();
    } catch (const Error &error) {
        services.reportError({shownMessage(error), QString::fromUtf8(error.details()), window});
    } catch (const std::exception &error) {
        services.reportError({shownMessage(error), {}, window});
    } catch (...) {
        services.reportError(
            {QCoreApplication::translate("vantreel", "Unknown error"), {}, window});
    }
}

// The window a receiver belongs to: the widget's own window, null for any other object.
[[nodiscard]] QWidget *windowOf(QObject *receiver);

// A slot for connect() that runs receiver->handler() through runReported, reporting through
// services over the receiver's window. services must outlive the connection.
template <typename Receiver>
auto reported(const Services &services, Receiver *receiver, void (Receiver::*handler)()) {
    return [&services, receiver, handler] {
        runReported(
            services, [&] { (receiver->*handler)(); }, windowOf(receiver));
    };
}

} // namespace vantreel
