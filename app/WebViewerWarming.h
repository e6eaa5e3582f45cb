#pragma once

#include "platform/SettingsFile.h"

class QWidget;

namespace vantreel {

class WebViewer;

// Whether vantreel-web is started in the background once the main window is up, so that the
// first page only waits for its own loading: the user's choice, on unless turned off.
inline constexpr BoolSetting startWebViewerAhead{"WebViewer/startAhead", true};
[[nodiscard]] bool warmsWebViewer(const SettingsFile &file);

// Starts viewer (warm()) once mainWindow has been painted and the event loop has nothing
// left to do, so that the start costs the window's own start nothing.
void warmWhenIdle(QWidget &mainWindow, WebViewer &viewer);

} // namespace vantreel
