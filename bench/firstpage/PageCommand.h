#pragma once

#include <QRect>
#include <functional>

class QWidget;

namespace vantreel::bench {

// The side of a program started by firstpage_bench. Once mainWindow shows, the
// program prints "shown" and waits for a line on its standard input: "quit"
// ends it, "go" runs command, which opens the page and returns the screen
// rectangle where the page shows. Printed, in steady-clock nanoseconds:
//   command T0 T1      the command ran from T0 to T1
//   page X Y W H       where the page shows
//   first T            the event loop served its timers again at T
//   stall A B          ... and later did not from A to B (gaps over 5 ms)
// and, 4 s after the command, "end"; then the program quits. A 1 ms timer
// runs from the command on, so the gaps between its turns are the times the
// event loop did not serve the window.
int runPageCommand(QWidget &mainWindow, const std::function<QRect()> &command);

} // namespace vantreel::bench
