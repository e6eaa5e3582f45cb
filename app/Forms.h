#pragma once

#include "app/TForm1.h"
#include "app/TForm2.h"
#include "app/TForm3.h"
#include "web/TForm4.h"
#include "web/TForm5.h"

#include <memory>

namespace vantreel {

class Services;

// The program's five windows, created at start in this order and kept until
// the end; only the main window is shown at first. Secondary windows hide on
// close and are shown again by their commands. The windows share services,
// which must outlive them.
//
// Each window opens where it was left in the last run, and the pair, the chart time and
// the URL box's text come back as they were: the settings file keeps them.
class Forms {
public:
    explicit Forms(Services &services);
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    std::unique_ptr<TForm1> Form1; // main window
    std::unique_ptr<TForm3> Form3; // script output
    std::unique_ptr<TForm2> Form2; // indicator panel
    std::unique_ptr<TForm4> Form4; // "Chart" browser
    std::unique_ptr<TForm5> Form5; // "US Economic events" browser

    // Writes the windows' places, the pair, the chart time and the URL box's text to the
    // settings file, for the next run; the main window does so when it closes.
    void rememberState();

private:
    void restoreState();
    [[nodiscard]] QList<QWidget *> windows() const;

    Services &services;
};

} // namespace vantreel
