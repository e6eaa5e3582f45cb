// The program's own set-up and windows, as main() makes them, with the
// interest-rate table's host at the folder given as the first argument; its
// command is "Interest rates", which opens the page in the "Chart" window.
#include "app/Forms.h"
#include "app/ProgramIdentity.h"
#include "bench/firstpage/PageCommand.h"
#include "platform/Services.h"
#include "web/TWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QUrl>

int main(int argc, char **argv) {
    vantreel::prepareBrowserEngine();
    QApplication app(argc, argv);
    vantreel::setProgramIdentity();
    QApplication::setQuitOnLastWindowClosed(false);

    const QString folder = QApplication::arguments().value(1);
    vantreel::Settings settings = vantreel::Settings::fromBuild();
    settings.ratesHost = QUrl::fromLocalFile(folder).toString();
    settings.workingFolder = folder;
    vantreel::Services services(settings);
    vantreel::Forms forms(services);
    return vantreel::bench::runPageCommand(*forms.Form1, [&forms] {
        forms.Form1->Interestrates1->trigger();
        const QWidget &browser = *forms.Form4->WebBrowser1;
        return QRect(browser.mapToGlobal(QPoint(0, 0)), browser.size());
    });
}
