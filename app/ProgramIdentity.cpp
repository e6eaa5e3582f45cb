#include "app/ProgramIdentity.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <map>

namespace vantreel {

namespace {

constexpr int hicolorSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon's own pictures at the hicolor sizes (drawn from the SVG at build time), each read
// when its size is first asked for; every other size and mode is drawn from the SVG. A window
// asks for four sizes as it maps, so the start reads four small PNGs instead of loading the
// SVG renderer and drawing it four times. Like the SVG's engine, it lists no sizes, so that
// the window system takes its usual ones.
class ProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        if (mode != QIcon::Normal || size.width() != size.height() ||
            std::ranges::find(hicolorSizes, size.width()) == std::end(hicolorSizes))
            return scalable().pixmap(size, mode, state);
        QPixmap &picture = pictures[size.width()];
        if (picture.isNull()) {
            // Named as PNG, so the reader takes Qt's own PNG handler without first loading
            // every image-format plugin to ask whether it knows the file.
            QImageReader reader(QStringLiteral(":/icons/%1x%1/vantreel.png").arg(size.width()),
                                "png");
            reader.setAutoDetectImageFormat(false);
            picture = QPixmap::fromImage(reader.read());
        }
        return picture;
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

    std::map<int, QPixmap> pictures;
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
