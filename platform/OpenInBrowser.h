#pragma once

#include <QString>

namespace vantreel {

// Opens url with the desktop's launcher xdg-open, found on the PATH, which hands it to the
// program the desktop associates with it (the default browser for web links). The url goes
// over as exactly one argument, never through a shell. False, with nothing started, when no
// launcher is found or url begins with '-' (it would be read as an option); otherwise true
// once the launcher has been started. The launcher's own result is not awaited.
bool OpenInBrowser(const QString &url);

} // namespace vantreel
