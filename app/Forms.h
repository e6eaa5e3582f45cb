#pragma once

#include "app/TForm1.h"
#include "app/TForm2.h"
#include "app/TForm3.h"
#include "platform/LazyWindow.h"
#include "web/WebViewer.h"

#include <memory>

namespace vantreel {

class Services;

// The program's windows, kept until the end: the main window made at start, the script window
// and the indicator panel each when first used; only the main window is shown at first. Secondary
// windows hide on close and are shown again by their commands. The windows share services, which
// must outlive them. The two browser windows, "Chart" (Form4) and "US Economic events" (Form5),
// live in vantreel-web, a process of its own that webViewer starts and ends.
//
// Each window opens where it was left in the last run, and the pair, the chart time and
// the URL box's text come back as they were: the settings file keeps them.
class Forms {
public:
    explicit Forms(Services &services,
                   const QString &webViewerProgram = WebViewer::defaultProgram());
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    std::unique_ptr<TForm1> Form1;        // main window
    LazyWindow<TForm3> Form3;             // script output
    LazyWindow<TForm2> Form2;             // indicator panel
    std::unique_ptr<WebViewer> webViewer; // the "Chart" and "US Economic events" browsers

    // Writes the windows' places, the pair, the chart time and the URL box's text to the
    // settings file, for the next run; the main window does so when it closes.
    void rememberState();

private:
    void restoreState();
    // The script window, where the last run left it and with its chart time.
    [[nodiscard]] std::unique_ptr<TForm3> makeScriptWindow();
    // The indicator panel, where the last run left it, bound to the main window.
    [[nodiscard]] std::unique_ptr<TForm2> makePanel();
    // The windows made so far, in the order of their remembered places; null for one not
    // made yet.
    [[nodiscard]] QList<QWidget *> windows() const;
    void restorePlace(QWidget &window, qsizetype index) const;

    Services &services;
};

} // namespace vantreel
