#include "app/ProgramIdentity.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// Docks, menus and HiDPI screens ask for the icon at many sizes; each must be
// drawn at that size, not scaled up from a small picture: the hicolor sizes from
// their own pictures, any other from the SVG.
TEST(ProgramIcon, IsDrawnAtEverySizeAskedFor) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 20, 40, 512}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        // Drawn, not blank: the frame's colour reaches the middle of the left edge.
        EXPECT_GT(qAlpha(image.pixel(size / 8, size / 2)), 0);
    }
}

// At the hicolor sizes the icon gives the very pixels of the pictures drawn for the desktop
// (the build keeps them compiled in as raw pixels): no byte order or premultiplication
// slip shows as a wrong colour.
TEST(ProgramIcon, TakesTheDesktopsPicturesPixelForPixel) {
    const QIcon icon = programIcon();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage picture =
            QImage(QStringLiteral(VANTREEL_BUILT_ICONS "/%1x%1/vantreel.png").arg(size))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage().convertToFormat(picture.format()),
                  picture);
    }
}

} // namespace
} // namespace vantreel
