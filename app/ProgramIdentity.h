#pragma once

class QIcon;

namespace vantreel {

// The program's icon at whatever size the desktop asks for: its pictures at the hicolor
// sizes, drawn from its SVG at build time, and the SVG itself at any other size.
[[nodiscard]] QIcon programIcon();

// Gives the application the names the desktop knows it by (the window class
// that the desktop entry's StartupWMClass names, and the entry itself) and its
// icon, which every window then carries.
void setProgramIdentity();

} // namespace vantreel
