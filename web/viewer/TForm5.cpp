/*
 * Puts a browser under a menu bar whose two actions move through its history. A click runs through
 * the reported() wrapper to Back1Click or Forward1Click, and from there to the browser.
 */
#include "web/viewer/TForm5.h"

#include "platform/ErrorReport.h"
#include "platform/SecondaryWindow.h"
#include "web/viewer/TWebBrowser.h"

#include <QMenuBar>

namespace vantreel {

TForm5::TForm5(const Services &services, QWidget *parent) : QMainWindow(parent) {
    setUpSecondaryWindow(*this, QStringLiteral("Form5"), tr("US Economic events"),
                         QRect(45, 263, 944, 468));

    WebBrowser1 = newWindowBrowser(this, tr("US Economic events"));
    setCentralWidget(WebBrowser1);

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Back1 = MainMenu1->addAction(tr("< &Back <"));
    Back1->setObjectName(QStringLiteral("Back1"));
    Forward1 = MainMenu1->addAction(tr("> &Forward >"));
    Forward1->setObjectName(QStringLiteral("Forward1"));
    // The captions stay the program's own; the keys are the desktop's usual ones.
    Back1->setShortcut(QKeySequence::Back);
    Forward1->setShortcut(QKeySequence::Forward);
    MainMenu1->setAccessibleName(tr("Browser menu"));

    // GoBack and GoForward throw when the history has no such page, also before the first
    // Navigate; the wrapper matters because Qt does not support exceptions leaving a slot.
    connect(Back1, &QAction::triggered, this, reported(services, this, &TForm5::Back1Click));
    connect(Forward1, &QAction::triggered, this, reported(services, this, &TForm5::Forward1Click));
}

void TForm5::Back1Click() {
    WebBrowser1->GoBack();
}

void TForm5::Forward1Click() {
    WebBrowser1->GoForward();
}

} // namespace vantreel
