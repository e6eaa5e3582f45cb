#pragma once

#include <QMainWindow>

class QAction;
class QMenuBar;

namespace vantreel {

class Services;
class TWebBrowser;

// The "US Economic events" window: an embedded browser with Back and Forward.
// Closing it only hides it; the browser keeps its page and history.
class TForm5 : public QMainWindow {
    Q_OBJECT
public:
    // The errors of Back and Forward go to the error report of services, which must outlive
    // the window.
    explicit TForm5(const Services &services, QWidget *parent = nullptr);

    TWebBrowser *WebBrowser1; // fills the window below the menu
    QMenuBar *MainMenu1;
    QAction *Back1;
    QAction *Forward1;

    // One page back or forward in the browser's history. Each throws a
    // vantreel::Error when there is no such page; the menu connections hand it
    // to the error report.
    void Back1Click();
    void Forward1Click();
};

} // namespace vantreel
