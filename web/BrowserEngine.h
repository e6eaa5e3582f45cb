#pragma once

#include <QtPlugin>

class QUrl;
class QWidget;

namespace vantreel {

// One page view of the web engine. It lives inside a TWebBrowser, whose Qt
// parenting owns the view's widget and, with it, this object.
class BrowserView {
public:
    virtual ~BrowserView() = default;

    // The view as a widget, to be placed in a layout.
    [[nodiscard]] virtual QWidget *widget() = 0;
    // Starts loading url and returns at once; the view loads it on its own and
    // shows the engine's error page if it cannot.
    virtual void navigate(const QUrl &url) = 0;
    // Goes one page back (forward) in the view's history. False when there is
    // no earlier (later) page; the view is then left as it was.
    [[nodiscard]] virtual bool goBack() = 0;
    [[nodiscard]] virtual bool goForward() = 0;
};

// The entry of the web engine module, which is loaded only when the first
// page is opened.
class BrowserEngine {
public:
    virtual ~BrowserEngine() = default;

    // A new view that has shown no page, as a child of parent.
    [[nodiscard]] virtual BrowserView *createView(QWidget *parent) = 0;
};

} // namespace vantreel

#define VantreelBrowserEngine_iid "org.vantreel.BrowserEngine/1"
Q_DECLARE_INTERFACE(vantreel::BrowserEngine, VantreelBrowserEngine_iid)
