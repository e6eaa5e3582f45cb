#pragma once

#include "web/TWebBrowser.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <functional>
#include <unistd.h>

namespace vantreel::test {

// Before the QApplication exists: the engine needs a real X display (the test
// script runs under Xvfb), while listing the tests needs none. Its sandbox
// cannot run as root, and only then is it turned off. The application is
// prepared for the engine as the program's is.
[[maybe_unused]] inline const bool browserEnvironmentSet = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    prepareBrowserEngine();
    return true;
}();

inline constexpr int pageTimeoutMs = 30'000;

// Waits in short steps: the engine keeps the event queue busy, and one long
// processEvents() would only return once it is idle.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = pageTimeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// The engine's view inside a browser, or null while it has opened no page.
// The tests link no engine, as the program does not: they reach the view
// through Qt's meta-object system.
inline QWidget *viewOf(const TWebBrowser *browser) {
    for (QWidget *child : browser->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->inherits("QWebEngineView"))
            return child;
    return nullptr;
}

} // namespace vantreel::test
