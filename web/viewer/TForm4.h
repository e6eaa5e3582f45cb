#pragma once

#include <QWidget>

namespace vantreel {

class TWebBrowser;

// The "Chart" window: one embedded browser for the chart and rate pages.
// Closing it only hides it; the browser keeps its page and history.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    TWebBrowser *WebBrowser1; // fills the window
};

} // namespace vantreel
