// A bare window, the main window's size, and a hidden page window of the
// "Chart" window's place and size. Built twice: firstpage_window, whose
// command only quits it (the floor of idle memory), and firstpage_view
// (FIRSTPAGE_VIEW), which links the web engine as a plain QWebEngineView
// program does; its command makes the first view in the page window, loads
// rates.html of the folder given as its argument and shows the window.
#include "bench/firstpage/PageCommand.h"

#include <QApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#ifdef FIRSTPAGE_VIEW
#include <QWebEngineView>
#endif

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(758, 452);
    QWidget pageWindow;
    pageWindow.setWindowTitle(QStringLiteral("Bare page"));
    pageWindow.move(215, 267);
    pageWindow.resize(560, 414);
    auto *layout = new QVBoxLayout(&pageWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    const QUrl address =
        QUrl::fromLocalFile(QApplication::arguments().value(1) + QStringLiteral("/rates.html"));
    return vantreel::bench::runPageCommand(window, [&] {
#ifdef FIRSTPAGE_VIEW
        auto *view = new QWebEngineView(&pageWindow);
        layout->addWidget(view);
        view->load(address);
#endif
        pageWindow.show();
        return QRect(pageWindow.mapToGlobal(QPoint(0, 0)), pageWindow.size());
    });
}
