#pragma once

#include "app/Forms.h"
#include "platform/Services.h"
#include "tests/support/RecordedErrors.h"
#include "web/WebViewer.h"

namespace vantreel::test {

// The program's windows as main makes them, over services of their own made from settings,
// whose error report records what it would show: a window test's program. The services read
// the settings file when they are made, so a test that wants one writes it first.
class ProgramWindows {
public:
    explicit ProgramWindows(const Settings &settings,
                            const QString &webViewerProgram = WebViewer::defaultProgram())
        : ProgramWindows(settings, ownErrors, webViewerProgram) {}
    // Records into record, which outlives the windows, so that a test which restarts the
    // program keeps what every run reported.
    ProgramWindows(const Settings &settings, RecordedErrors &record,
                   const QString &webViewerProgram = WebViewer::defaultProgram())
        : errors(record), services(settings),
          forms(recordingErrors(services, errors), webViewerProgram) {}
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

private:
    RecordedErrors ownErrors;

public:
    RecordedErrors &errors;
    Services services;
    Forms forms;
    TForm1 &form = *forms.Form1;
};

} // namespace vantreel::test
