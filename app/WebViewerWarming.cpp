#include "app/WebViewerWarming.h"

#include "platform/SettingsFile.h"
#include "web/WebViewer.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vantreel {

namespace {

// Waits for the window's first paint, then for the event loop to run dry.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget &window, WebViewer &warmed) : QObject(&window), viewer(&warmed) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // A zero timer fires once the events queued behind the paint are done.
            QTimer::singleShot(0, this, [this] {
                if (viewer != nullptr)
                    viewer->warm();
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<WebViewer> viewer;
};

} // namespace

bool warmsWebViewer(const SettingsFile &file) {
    return file.value(startWebViewerAhead);
}

void warmWhenIdle(QWidget &mainWindow, WebViewer &viewer) {
    new FirstPaintWatch(mainWindow, viewer);
}

} // namespace vantreel
