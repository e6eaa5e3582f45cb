#pragma once

#include <QColor>

namespace vantreel {

// Text keeps this contrast against its background, the readability
// guidelines' (WCAG 2) minimum for body text.
inline constexpr double readableContrast = 4.5;

// The contrast ratio of two colours as those guidelines define it: 1 for
// equal luminance up to 21 for black on white.
[[nodiscard]] double contrastRatio(const QColor &one, const QColor &other);

// The colour with its lightness moved away from the background's, hue and
// saturation kept, until it stands out from it at readableContrast; the
// colour itself where it already does. In whole 8-bit channels.
[[nodiscard]] QColor readableOn(const QColor &colour, const QColor &background);

// Black or white, whichever stands out more from the fill.
[[nodiscard]] QColor textColourOn(const QColor &fill);

} // namespace vantreel
