/*
 * Compares the icons ProgramStyle hands out with those of a separate Fusion style, for two
 * extension arrows and two other icons. Each icon is compared by its sizes, by its pixmaps in
 * normal and disabled state, and by what it paints, since an icon read late could match in one of
 * these and differ in another.
 */
#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace vantreel {
namespace {

// The extension buttons' arrows, read late, are the base style's own at every size, drawn
// or asked for as a pixmap; every other icon is the base style's straight away.
TEST(ProgramStyle, IconsAreTheBaseStylesOwn) {
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    ProgramStyle style;
    // Gets a Fusion object of its own, so base stays the sole property of its unique_ptr.
    style.setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap kind :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxCritical, QStyle::SP_ArrowBack}) {
        SCOPED_TRACE(kind);
        const QIcon expected = base->standardIcon(kind);
        const QIcon icon = style.standardIcon(kind, nullptr, nullptr);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
        for (const int size : {8, 16, 32, 64}) {
            SCOPED_TRACE(size);
            EXPECT_EQ(icon.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)));
            EXPECT_EQ(icon.pixmap(size).toImage(), expected.pixmap(size).toImage());
            EXPECT_EQ(icon.pixmap(size, QIcon::Disabled).toImage(),
                      expected.pixmap(size, QIcon::Disabled).toImage());
            QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
            QImage drawnByBase = drawn;
            // A new QImage has undefined pixels. Both images are cleared, or the comparison would
            // also cover leftovers where the icon paints nothing.
            drawn.fill(Qt::transparent);
            drawnByBase.fill(Qt::transparent);
            {
                // The block ends the painter before the image is compared.
                QPainter painter(&drawn);
                painter.drawPixmap(0, 0, icon.pixmap(size));
                icon.paint(&painter, drawn.rect());
            }
            {
                QPainter painter(&drawnByBase);
                painter.drawPixmap(0, 0, expected.pixmap(size));
                expected.paint(&painter, drawnByBase.rect());
            }
            EXPECT_EQ(drawn, drawnByBase);
        }
    }
}

} // namespace
} // namespace vantreel
