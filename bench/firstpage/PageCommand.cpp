/*
 * Times one command inside a Qt event loop. A notifier on standard input starts it, a timer
 * collects its turns in a vector, and a single shot prints the gaps between them. The callbacks
 * capture locals by reference, which live until exec() returns.
 */
#include "bench/firstpage/PageCommand.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace vantreel::bench {

namespace {

// Gaps between the 1 ms timer's turns longer than this are stalls.
constexpr long long stallNs = 5'000'000;

// Linux's steady clock is shared by all processes, so firstpage_bench can subtract these readings
// from its own.
long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// End of input before any byte gives an empty line, which the caller treats as a request to quit.
std::string lineFromStdin() {
    std::string line;
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

} // namespace

int runPageCommand(QWidget &mainWindow, const std::function<QRect()> &command) {
    mainWindow.show();
    std::vector<long long> turns;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, &mainWindow,
                     [&turns] { turns.push_back(nowNs()); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &mainWindow, [&] {
        input.setEnabled(false);
        if (lineFromStdin() != "go") {
            QApplication::quit();
            return;
        }
        // Started before the command, so time the command holds the loop delays the first turn.
        heartbeat.start();
        const long long start = nowNs();
        const QRect page = command();
        std::printf("command %lld %lld\npage %d %d %d %d\n", start, nowNs(), page.x(), page.y(),
                    page.width(), page.height());
        // Output to a pipe is block-buffered, and firstpage_bench needs both lines before it
        // probes the screen.
        std::fflush(stdout);
        QTimer::singleShot(4000, &mainWindow, [&turns] {
            if (!turns.empty())
                std::printf("first %lld\n", turns.front());
            // Turns at 10, 11 and 19 ms print one stall, from 11 to 19.
            for (std::size_t i = 1; i < turns.size(); ++i)
                if (turns[i] - turns[i - 1] > stallNs)
                    std::printf("stall %lld %lld\n", turns[i - 1], turns[i]);
            std::printf("end\n");
            std::fflush(stdout);
            QApplication::quit();
        });
    });
    QTimer::singleShot(0, &mainWindow, [] {
        std::printf("shown\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}

} // namespace vantreel::bench
