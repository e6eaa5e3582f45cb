#include "app/ProgramIdentity.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <algorithm>

namespace vantreel {

namespace {

constexpr int hicolorSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon's own pictures at the hicolor sizes (drawn from the SVG at build time, and kept
// compiled in as raw premultiplied pixels), each taken when its size is asked for; every
// other size and mode is drawn from the SVG. A window asks for four sizes as it maps, so the
// start neither loads the SVG renderer nor decodes a PNG, and no copy outlives the window
// system's. Like the SVG's engine, it lists no sizes, so that the window system takes its
// usual ones.
class ProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        if (mode != QIcon::Normal || size.width() != size.height() ||
            std::ranges::find(hicolorSizes, size.width()) == std::end(hicolorSizes))
            return scalable().pixmap(size, mode, state);
        const QResource pixels(QStringLiteral(":/icons/%1x%1/vantreel.argb").arg(size.width()));
        const qint64 length = qint64(size.width()) * size.height() * 4;
        if (pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != length)
            return scalable().pixmap(size, mode, state);
        // The image only refers to the program's own bytes; the pixmap takes a copy.
        return QPixmap::fromImage(QImage(pixels.data(), size.width(), size.height(),
                                         size.width() * 4, QImage::Format_ARGB32_Premultiplied));
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    [[nodiscard]] QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

private:
    QIcon &scalable() {
        if (svg.isNull())
            svg = QIcon(QStringLiteral(":/icons/vantreel.svg"));
        return svg;
    }

    QIcon svg;
};

} // namespace

QIcon programIcon() {
    return QIcon(new ProgramIconEngine);
}

void setProgramIdentity() {
    // The X11 window class is the application name; the desktop entry's
    // StartupWMClass says the same.
    QApplication::setApplicationName(QStringLiteral("Vantreel"));
    QApplication::setDesktopFileName(QStringLiteral("vantreel"));
    QApplication::setWindowIcon(programIcon());
}

} // namespace vantreel
