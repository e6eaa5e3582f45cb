#pragma once

#include <QWidget>

namespace vantreel {

class BrowserView;

// The embedded web browser of the two browser windows. It shows no page until
// the first Navigate; only then are the web engine module and its view loaded,
// so a run that opens no page pays nothing for the engine at start.
class TWebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit TWebBrowser(QWidget *parent = nullptr);

    // Starts loading address (an absolute URL) and returns at once; the page
    // loads in the background, and a page that fails shows the engine's own
    // error page. Throws vantreel::Error when the engine cannot be loaded.
    void Navigate(const QString &address);
    // Goes one page back (forward) in the history, which spans every Navigate.
    // Throws vantreel::Error when there is no earlier (later) page; the page
    // shown stays.
    void GoBack();
    void GoForward();

private:
    BrowserView &ensureView();

    BrowserView *view = nullptr; // owned through its widget, a child of this
};

} // namespace vantreel
