#pragma once

class QWidget;

namespace vantreel {

// Keeps a top-level window inside the available area of its screen each time
// it is shown: one larger than the area opens at the largest size that fits
// (never below its minimum), and one that would reach past an edge is moved in.
void keepWithinScreen(QWidget *window);

} // namespace vantreel
