#pragma once

#include <QString>

namespace vantreel {

// Whether url is an absolute web or mail link: http or https with a host, or mailto with an
// address (the scheme in any letter case). Blanks and quotes in the rest do not matter; they
// reach the browser as they are.
[[nodiscard]] bool isWebLink(const QString &url);

// Opens url with the desktop's launcher xdg-open, found on the PATH, which hands it to the
// program the desktop associates with it (the default browser for web links). The url goes
// over as exactly one argument, never through a shell. False, with nothing started, when url
// is no web link (a local file, a path or another program's scheme would start whatever the
// desktop associates with it) or no launcher is found; otherwise true once the launcher has
// been started. The launcher's own result is not awaited.
bool OpenInBrowser(const QString &url);

} // namespace vantreel
