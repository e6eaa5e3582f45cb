#include "platform/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vantreel {

namespace {

// The start of a span of the given length moved in so the span lies within
// [first, first + room), or at first when it is longer than the room.
int movedIn(int start, int length, int first, int room) {
    return std::max(first, std::min(start, first + room - length));
}

void fitIntoScreen(QWidget &window) {
    const QRect available = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // The frame's margins, where the window system has told them.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());

    const QSize size = client.size()
                           .boundedTo(available.size().shrunkBy(margins))
                           .expandedTo(window.minimumSizeHint())
                           .expandedTo(window.minimumSize());
    const QSize outer = size.grownBy(margins);
    if (size != client.size())
        window.resize(size);
    // A window's position is that of its frame.
    window.move(movedIn(frame.left(), outer.width(), available.left(), available.width()),
                movedIn(frame.top(), outer.height(), available.top(), available.height()));
}

class ScreenFitter : public QObject {
public:
    explicit ScreenFitter(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched == parent())
            fitIntoScreen(*static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void keepWithinScreen(QWidget *window) {
    new ScreenFitter(window);
}

void placeAsRemembered(QWidget &window, const QRect &place) {
    if (place.isNull())
        return;
    QSize largest(1, 1);
    for (const QScreen *screen : QGuiApplication::screens())
        largest = largest.expandedTo(screen->availableGeometry().size());
    const QSize size = place.size().expandedTo(QSize(1, 1)).boundedTo(largest);
    const QRect wanted(place.topLeft(), size);
    const QList<QScreen *> screens = QGuiApplication::screens();
    const bool onAScreen = std::any_of(screens.begin(), screens.end(), [&](const QScreen *screen) {
        return screen->availableGeometry().intersects(wanted);
    });
    QPoint topLeft = wanted.topLeft();
    if (!onAScreen && QGuiApplication::primaryScreen() != nullptr)
        topLeft = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    window.move(topLeft);
    window.resize(size);
}

QRect rememberedPlace(const QWidget &window) {
    if (!window.isMaximized())
        return {window.pos(), window.size()};
    // The place it goes back to from maximized, its frame where the window system put it.
    const QPoint frame = window.pos() - window.geometry().topLeft();
    return {window.normalGeometry().topLeft() + frame, window.normalGeometry().size()};
}

} // namespace vantreel
