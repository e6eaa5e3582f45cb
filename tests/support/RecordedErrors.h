#pragma once

#include "platform/Services.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <string>

namespace vantreel::test {

// What an error report was given, in the order given, in place of the message boxes.
struct RecordedErrors {
    QStringList messages;
    QStringList details;              // each error's informative text
    QList<QPointer<QWidget>> windows; // the window each was reported over
    QList<bool> cursorBusy;           // whether the busy cursor was still set at each

    [[nodiscard]] bool isEmpty() const { return messages.isEmpty(); }
    void clear() { *this = {}; }

    // Each error's message and details, one error a line, for a failed check to print.
    [[nodiscard]] std::string text() const {
        QStringList lines;
        for (qsizetype i = 0; i < messages.size(); ++i)
            lines << messages[i] + u' ' + details[i];
        return lines.join(u'\n').toStdString();
    }
};

// Has the error report of services record into errors, which must outlive services' use of
// it; gives services back, so that windows can be made over it in the same expression.
inline Services &recordingErrors(Services &services, RecordedErrors &errors) {
    services.setErrorSink([&errors](const ReportedError &error) {
        errors.messages << error.message;
        errors.details << error.details;
        errors.windows << error.window;
        errors.cursorBusy << (QApplication::overrideCursor() != nullptr);
    });
    return services;
}

} // namespace vantreel::test
