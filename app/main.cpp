#include "app/Forms.h"
#include "app/ProgramIdentity.h"
#include "app/WebViewerWarming.h"
#include "platform/ProgramStyle.h"
#include "platform/Services.h"
#include "platform/Translation.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new vantreel::ProgramStyle); // the application owns it
    vantreel::setProgramIdentity();
    // Before any window exists: each takes its texts when it is made.
    vantreel::installTranslation(app);
    // The program ends with its main window, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);

    vantreel::Services services(vantreel::Settings::fromBuild());
    vantreel::Forms forms(services);
    forms.Form1->show();
    if (vantreel::warmsWebViewer(services.settingsFile()))
        vantreel::warmWhenIdle(*forms.Form1, *forms.webViewer);
    return QApplication::exec();
}
