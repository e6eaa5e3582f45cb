/*
 * Checks the colours and words that mark an event's impact. One test measures each rated impact's
 * colour against light and dark list backgrounds with a local contrast function, then checks the
 * order of the hues. The other turns a list of impacts into marks and compares them by position
 * with the same colours and with fixed words.
 */
#include "app/ImpactMarks.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// Contrast ratio of two colours by their relative luminance (WCAG 2).
double contrast(const QColor &a, const QColor &b) {
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so argument order doesn't matter: black and white give 1.05
    // / 0.05 = 21 either way.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ImpactMarks, RatedEventsGetAMarkReadableOnLightAndDarkLists) {
    // White and a cream stripe of light palettes; the greys dark palettes
    // give a list's base and window.
    const QColor backgrounds[] = {Qt::white, QColor(255, 251, 240), QColor(30, 30, 30),
                                  QColor(45, 45, 45), QColor(53, 53, 53)};
    for (const EventImpact impact :
         {EventImpact::High, EventImpact::Medium, EventImpact::Low, EventImpact::Holiday}) {
        SCOPED_TRACE(impactWords(impact).toStdString());
        const QColor colour = impactColour(impact);
        ASSERT_TRUE(colour.isValid());
        // Passing on both cream and the lightest grey confines a colour's luminance to roughly
        // 0.21 to 0.29.
        for (const QColor &background : backgrounds)
            EXPECT_GE(contrast(colour, background), 3.0) << background.name().toStdString();
    }
    // Red, orange, yellow: the hues rise in this order.
    EXPECT_LT(impactColour(EventImpact::High).hue(), impactColour(EventImpact::Medium).hue());
    EXPECT_LT(impactColour(EventImpact::Medium).hue(), impactColour(EventImpact::Low).hue());
    // Hues are degrees on a circle, so a red just below 360 would break this order.
    EXPECT_LT(impactColour(EventImpact::Low).hue(), 60);
}

TEST(ImpactMarks, MarksCarryTheImpactWords) {
    const std::vector<RowMark> marks =
        impactMarks({EventImpact::None, EventImpact::Holiday, EventImpact::Low, EventImpact::Medium,
                     EventImpact::High});
    ASSERT_EQ(marks.size(), 5u);
    // An unrated event still takes up a place, which keeps marks aligned with their impacts by
    // index.
    EXPECT_FALSE(marks[0].colour.isValid());
    EXPECT_TRUE(marks[0].description.isEmpty());
    EXPECT_EQ(marks[1].colour, impactColour(EventImpact::Holiday));
    EXPECT_EQ(marks[1].description, "Holiday");
    EXPECT_EQ(marks[2].description, "Low impact");
    EXPECT_EQ(marks[3].description, "Medium impact");
    EXPECT_EQ(marks[4].description, "High impact");
    EXPECT_EQ(marks[4].colour, impactColour(EventImpact::High));
}

} // namespace
} // namespace vantreel
