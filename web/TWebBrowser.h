#pragma once

#include <QWidget>

namespace vantreel {

class BrowserView;
class Services;

// To be called before the QApplication is created. The web engine draws
// through an OpenGL context that it shares with Qt's windows; a program that
// links the engine has it made when its application starts. This one loads
// the engine only with the first page, so it asks the application for that
// shared context itself (Qt::AA_ShareOpenGLContexts).
void prepareBrowserEngine();

// The embedded web browser of the two browser windows. It shows no page until
// the first Navigate; only then are the web engine module and its view loaded,
// so a run that opens no page does not load the engine; the services keep it.
class TWebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit TWebBrowser(Services &services, QWidget *parent = nullptr);

    // Starts loading address (an absolute URL) and returns at once; the page
    // loads in the background, and a page that fails shows the engine's own
    // error page. Throws vantreel::Error when the engine cannot be loaded,
    // or when the application was made without prepareBrowserEngine.
    void Navigate(const QString &address);
    // Goes one page back (forward) in the history, which spans every Navigate.
    // Throws vantreel::Error when there is no earlier (later) page; the page
    // shown stays.
    void GoBack();
    void GoForward();

private:
    BrowserView &ensureView();

    Services &services;
    BrowserView *view = nullptr; // owned through its widget, a child of this
};

// The browser that fills a browser window, named as the window's field (WebBrowser1) and
// for screen readers by accessibleName.
[[nodiscard]] TWebBrowser *newWindowBrowser(Services &services, QWidget *window,
                                            const QString &accessibleName);

} // namespace vantreel
