#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace vantreel {

// One error as the report shows it.
struct ReportedError {
    QString message; // the box's text
    QString details; // why and where, the box's informative text; may be empty
    // The window whose command failed, over which the box is shown; may be null.
    QPointer<QWidget> window;
};

// Where the services' error report sends each error instead of the default message box;
// tests install one that records the errors.
using ErrorSink = std::function<void(const ReportedError &error)>;

} // namespace vantreel
