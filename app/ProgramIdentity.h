#pragma once

class QIcon;

namespace vantreel {

// The program's icon, drawn from its SVG at whatever size the desktop asks for.
[[nodiscard]] QIcon programIcon();

// Gives the application the names the desktop knows it by (the window class
// that the desktop entry's StartupWMClass names, and the entry itself) and its
// icon, which every window then carries.
void setProgramIdentity();

} // namespace vantreel
