// A bare window, the main window's size, and a hidden page window of the
// "Chart" window's place and size. Built twice: firstpage_window, whose
// command only quits it (the floor of idle memory), and firstpage_view
// (FIRSTPAGE_VIEW), which links the web engine as a plain QWebEngineView
// program does; its command makes the first view in the page window, loads
// rates.html of the folder given as its argument and shows the window. With
// --launch as the second argument, firstpage_view runs that command as it
// starts, writes the page's place ("page X Y W H") and waits for a line on its
// input to quit: its launch to its first page.
#include "bench/firstpage/PageCommand.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <unistd.h>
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
    const auto command = [&] {
#ifdef FIRSTPAGE_VIEW
        auto *view = new QWebEngineView(&pageWindow);
        layout->addWidget(view);
        view->load(address);
#endif
        pageWindow.show();
        return QRect(pageWindow.mapToGlobal(QPoint(0, 0)), pageWindow.size());
    };
    if (QApplication::arguments().value(2) == QStringLiteral("--launch")) {
        const QRect page = command();
        std::printf("page %d %d %d %d\n", page.x(), page.y(), page.width(), page.height());
        std::fflush(stdout);
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &app, &QApplication::quit);
        return QApplication::exec();
    }
    return vantreel::bench::runPageCommand(window, command);
}
