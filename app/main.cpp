#include "app/Forms.h"
#include "web/TWebBrowser.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv) {
    vantreel::prepareBrowserEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantreel"));
    QApplication::setDesktopFileName(QStringLiteral("vantreel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vantreel.png")));
    // The program ends with its main window, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);

    vantreel::Forms forms(vantreel::Settings::fromBuild());
    forms.Form1->show();
    return QApplication::exec();
}
