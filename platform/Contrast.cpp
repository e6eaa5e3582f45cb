/*
 * Measures contrast through relative luminance and uses it to choose or adjust colours. readableOn
 * takes its direction from textColourOn, and both rest on contrastRatio, which ignores alpha.
 */
#include "platform/Contrast.h"

#include <algorithm>
#include <cmath>

namespace vantreel {

namespace {

double relativeLuminance(const QColor &colour) {
    const auto linear = [](float channel) {
        // Undoes the sRGB gamma curve, as the weights below apply to linear light.
        return channel <= 0.03928f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &one, const QColor &other) {
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    // White against black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor textColourOn(const QColor &fill) {
    return contrastRatio(Qt::black, fill) >= contrastRatio(Qt::white, fill) ? QColor(Qt::black)
                                                                            : QColor(Qt::white);
}

QColor readableOn(const QColor &colour, const QColor &background) {
    // Darker on a light background, lighter on a dark one: where there is more room.
    const bool darker = textColourOn(background) == QColor(Qt::black);
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    float alpha = 0;
    colour.toHsl().getHslF(&hue, &saturation, &lightness, &alpha);
    hue = std::max(hue, 0.0f); // a grey has no hue
    QColor shown = QColor::fromRgba(colour.rgba());
    constexpr float step = 0.01f;
    // The better of black and white reaches at least about 4.58, the square root of 21, so the
    // target is met by the time lightness hits its end.
    while (contrastRatio(shown, background) < readableContrast &&
           (darker ? lightness > 0 : lightness < 1)) {
        lightness = darker ? std::max(0.0f, lightness - step) : std::min(1.0f, lightness + step);
        // Rounds to 8-bit channels before the next test, so the contrast tested is that of the
        // colour returned.
        shown = QColor::fromRgba(QColor::fromHslF(hue, saturation, lightness, alpha).rgba());
    }
    return shown;
}

} // namespace vantreel
