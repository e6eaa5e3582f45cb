// The program's own set-up and windows, as main() makes them, with the interest-rate table's
// host at the folder given as the first argument; its command is "Interest rates", which has
// vantreel-web open the page in the "Chart" window. With --warm as the second argument,
// vantreel-web is started once the main window is idle, as the program does by default.
#include "app/Forms.h"
#include "app/ProgramIdentity.h"
#include "app/WebViewerWarming.h"
#include "bench/firstpage/PageCommand.h"
#include "platform/Services.h"

#include <QAction>
#include <QApplication>
#include <QUrl>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    vantreel::setProgramIdentity();
    QApplication::setQuitOnLastWindowClosed(false);

    const QString folder = QApplication::arguments().value(1);
    vantreel::Settings settings = vantreel::Settings::fromBuild();
    settings.ratesHost = QUrl::fromLocalFile(folder).toString();
    settings.workingFolder = folder;
    vantreel::Services services(settings);
    vantreel::Forms forms(services);
    if (QApplication::arguments().value(2) == QStringLiteral("--warm"))
        vantreel::warmWhenIdle(*forms.Form1, *forms.webViewer);
    return vantreel::bench::runPageCommand(*forms.Form1, [&forms] {
        forms.Form1->Interestrates1->trigger();
        // The "Chart" window's place under an X server without a window manager; its
        // browser fills it.
        return QRect(215, 267, 560, 414);
    });
}
