/*
 * Gives a main window its title, place and size, and puts two actions straight on its menu bar, so
 * that one click runs either.
 */
#include "web/TForm5.h"

#include <QMenuBar>

namespace vantreel {

TForm5::TForm5(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("US Economic events"));
    move(45, 263);
    resize(944, 468);
    MainMenu1 = menuBar();
    Back1 = MainMenu1->addAction(QStringLiteral("< Back <"));
    Back1->setObjectName(QStringLiteral("Back1"));
    Forward1 = MainMenu1->addAction(QStringLiteral("> Forward >"));
    Forward1->setObjectName(QStringLiteral("Forward1"));
}

} // namespace vantreel
