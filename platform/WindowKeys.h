#pragma once

class QWidget;

namespace vantreel {

// Escape closes the window; for a secondary window that only hides it.
void closeOnEscape(QWidget *window);

} // namespace vantreel
