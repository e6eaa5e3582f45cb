#include "app/Forms.h"
#include "app/ProgramIdentity.h"

#include <QApplication>

int main(int argc, char **argv) {
    // No Qt::AA_ShareOpenGLContexts here: the browsers' engine sets up its shared
    // OpenGL context itself when the first page opens (web/TWebBrowser.cpp).
    QApplication app(argc, argv);
    vantreel::setProgramIdentity();
    // The program ends with its main window, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);

    vantreel::Forms forms(vantreel::Settings::fromBuild());
    forms.Form1->show();
    return QApplication::exec();
}
