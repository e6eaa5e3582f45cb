#pragma once

#include <QRect>

class QWidget;

namespace vantreel {

// Keeps a top-level window inside the available area of its screen each time
// it is shown: one larger than the area opens at the largest size that fits
// (never below its minimum), and one that would reach past an edge is moved in.
void keepWithinScreen(QWidget *window);

// Puts a window where a place read from the settings file says (its frame's top left and
// its client size); a null place changes nothing. A place on no screen goes to the top left
// of the primary screen, and a size is kept between 1 and the largest screen's; the rest is
// keepWithinScreen's work when the window is shown.
void placeAsRemembered(QWidget &window, const QRect &place);

// The place that placeAsRemembered takes back: the frame's top left and the client size; for
// a maximized window, those it has when it is not.
[[nodiscard]] QRect rememberedPlace(const QWidget &window);

} // namespace vantreel
