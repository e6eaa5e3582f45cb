#pragma once

#include <QWidget>

class QWebEngineView;

namespace vantreel {

// The embedded web browser of the two browser windows. It holds no engine view until the
// first Navigate (or prepare()), so a window that has shown no page costs nothing of the
// engine.
class TWebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit TWebBrowser(QWidget *parent = nullptr);

    // Makes the engine's view now, if it is not made yet, so that the first page does not
    // wait for it; the browser still has shown no page.
    void prepare();
    // Starts loading address (an absolute URL) and returns at once; the page loads in the
    // background, and a page that fails shows the engine's own error page.
    void Navigate(const QString &address);
    // Goes one page back (forward) in the history, which spans every Navigate.
    // Throws vantreel::Error when there is no earlier (later) page; the page
    // shown stays.
    void GoBack();
    void GoForward();

    // The engine's view, null until prepare() or the first Navigate.
    [[nodiscard]] QWebEngineView *view() const { return engineView; }

private:
    QWebEngineView &ensureView();

    QWebEngineView *engineView = nullptr; // a child of this
};

// The browser that fills a browser window, named as the window's field (WebBrowser1) and
// for screen readers by accessibleName.
[[nodiscard]] TWebBrowser *newWindowBrowser(QWidget *window, const QString &accessibleName);

} // namespace vantreel
