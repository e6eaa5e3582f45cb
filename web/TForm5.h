#pragma once

#include <QMainWindow>

class QAction;
class QMenuBar;

namespace vantreel {

// The "US Economic events" window: an embedded browser with Back and Forward.
class TForm5 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    QMenuBar *MainMenu1;
    QAction *Back1;
    QAction *Forward1;
};

} // namespace vantreel
