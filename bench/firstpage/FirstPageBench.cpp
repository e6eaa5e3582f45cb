// The first link command of vantreel against a bare QWebEngineView program,
// and the idle memory of both against a bare window, side by side in one run
// (see bench/firstpage/README.md). Every start is a process of its own, as the first
// page of a process is what is measured:
//   - idle memory: the PSS of the process and its children 2 s after its
//     window shows, before any command;
//   - first block: from the start of the command to the event loop's next
//     turn, the time the window is not served;
//   - longest stall: the longest later time the event loop does not turn,
//     up to the page's paint;
//   - page painted: from the start of the command to the moment the page's
//     colour is on the screen (read back from the X server); for the bare view
//     launched with its page, from its launch.
// Usage: firstpage_bench [RUNS [NAME=PROGRAM ...]] under an X server, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build-rel/bench/firstpage/firstpage_bench 11
// Each NAME=PROGRAM adds a program that speaks PageCommand.h's protocol and
// takes the page's folder as its argument (another build's firstpage_vantreel).
// vantreel runs twice: as it starts with the start-ahead setting off (vantreel-web
// started by the command), and warmed (started once the window is up, the default).
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

// The page's background, looked for on the screen.
const QColor pageColour(0x1f, 0x7a, 0x5c);

const char *const page = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Interest rates</title>
<style>
html { overflow: hidden; }
html, body { margin: 0; height: 100%; background: #1f7a5c; color: #fff; font-family: sans-serif; }
table { margin: 12px; border-collapse: collapse; }
td, th { padding: 4px 12px; border-bottom: 1px solid #8fc; }
</style></head>
<body><h1>Interest rates</h1>
<table>
<tr><th>Central bank</th><th>Rate</th><th>Last change</th></tr>
<tr><td>Federal Reserve</td><td>5.50 %</td><td>26 Jul</td></tr>
<tr><td>European Central Bank</td><td>4.50 %</td><td>14 Sep</td></tr>
<tr><td>Bank of England</td><td>5.25 %</td><td>3 Aug</td></tr>
<tr><td>Bank of Japan</td><td>-0.10 %</td><td>29 Jan</td></tr>
<tr><td>Swiss National Bank</td><td>1.75 %</td><td>22 Jun</td></tr>
<tr><td>Reserve Bank of Australia</td><td>4.10 %</td><td>6 Jun</td></tr>
</table></body></html>
)";

struct Program {
    QString name;
    QString path;
    bool opensPage = true;
    QStringList arguments;   // after the page's folder
    double pageTarget = 1.1; // the page painted, at most this times the bare view's launch
    bool launched = false;   // its page is shown as it starts: timed from its launch
};

// A start whose page is not on the screen by then (when the program quits, see
// PageCommand.h) counts as one that showed none and stays out of the medians.
constexpr long long pageTimeoutNs = 4'000'000'000LL;

struct Start {
    bool showedPage = true;
    double idleMiB = 0;
    double blockMs = 0;
    double stallMs = 0;
    double paintedMs = 0;
};

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void fail(const QString &why) {
    std::fprintf(stderr, "firstpage_bench: %s\n", qPrintable(why));
    std::exit(1);
}

// The PSS of a process and of all its descendants, in kB.
long long pssOfTree(qint64 root) {
    std::map<qint64, std::vector<qint64>> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (entry.toLongLong() == 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[fields[1].toLongLong()].push_back(entry.toLongLong());
    }
    long long total = 0;
    std::vector<qint64> pending{root};
    while (!pending.empty()) {
        const qint64 pid = pending.back();
        pending.pop_back();
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (rollup.open(QIODevice::ReadOnly))
            for (const QByteArray &line : rollup.readAll().split('\n'))
                if (line.startsWith("Pss:"))
                    total += line.mid(4).trimmed().split(' ').value(0).toLongLong();
        pending.insert(pending.end(), children[pid].begin(), children[pid].end());
    }
    return total;
}

QByteArray lineFrom(QProcess &process) {
    while (!process.canReadLine())
        if (!process.waitForReadyRead(20'000))
            fail(QStringLiteral("no answer from %1").arg(process.program()));
    return process.readLine().trimmed();
}

bool showsPageColour(const QPoint &at) {
    const QImage patch =
        QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
    const QColor seen = patch.pixelColor(0, 0);
    return std::abs(seen.red() - pageColour.red()) < 8 &&
           std::abs(seen.green() - pageColour.green()) < 8 &&
           std::abs(seen.blue() - pageColour.blue()) < 8;
}

// The time until the page's colour shows at the page's lower left corner, where only its
// background shows; 0 when it does not within pageTimeoutNs.
long long paintedAt(const QList<QByteArray> &rect, long long begun) {
    const QPoint probe(rect.value(1).toInt() + 12,
                       rect.value(2).toInt() + rect.value(4).toInt() - 12);
    while (true) {
        if (showsPageColour(probe))
            return nowNs();
        if (nowNs() - begun > pageTimeoutNs)
            return 0;
        QThread::usleep(500);
    }
}

Start measure(const Program &program, const QString &folder) {
    QProcess process;
    // The engine's own start-up messages would bury the figures.
    process.setStandardErrorFile(QProcess::nullDevice());
    const long long launched = nowNs();
    process.start(program.path, QStringList{folder} + program.arguments);
    if (!process.waitForStarted())
        fail(QStringLiteral("cannot start %1").arg(program.path));
    if (program.launched) {
        const long long painted = paintedAt(lineFrom(process).split(' '), launched);
        process.write("quit\n");
        process.waitForFinished();
        Start start;
        start.showedPage = painted != 0;
        start.paintedMs = (painted - launched) / 1e6;
        return start;
    }
    while (lineFrom(process) != "shown") {
    }
    QThread::sleep(2);
    Start start;
    start.idleMiB = pssOfTree(process.processId()) / 1024.0;
    if (!program.opensPage) {
        process.write("quit\n");
        process.waitForFinished();
        return start;
    }
    process.write("go\n");
    const QList<QByteArray> command = lineFrom(process).split(' ');
    const QList<QByteArray> rect = lineFrom(process).split(' ');
    const long long begun = command.value(1).toLongLong();
    const long long painted = paintedAt(rect, begun);
    long long first = 0;
    for (QByteArray line = lineFrom(process); line != "end"; line = lineFrom(process)) {
        const QList<QByteArray> fields = line.split(' ');
        const long long from = fields.value(1).toLongLong();
        const long long to = fields.value(2).toLongLong();
        if (fields[0] == "first")
            first = from;
        else if (fields[0] == "stall" && (painted == 0 || from < painted))
            start.stallMs = std::max(start.stallMs, (to - from) / 1e6);
    }
    process.waitForFinished();
    start.showedPage = painted != 0;
    start.blockMs = (first - begun) / 1e6;
    start.paintedMs = (painted - begun) / 1e6;
    return start;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        fail(QStringLiteral("needs an X display (run it under xvfb-run)"));
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const int runs = std::max(1, arguments.value(1, QStringLiteral("11")).toInt());
    const QString here = QGuiApplication::applicationDirPath();
    // A program opens its page by its command, timed from the command, unless it is launched
    // with it; its page is held to pageTarget times the bare view's launch to its page.
    const auto builtIn = [&here](const char *name, const char *file, bool opensPage = true,
                                 QStringList options = {}, double pageTarget = 1.1,
                                 bool launched = false) {
        return Program{QString::fromLatin1(name),
                       here + QLatin1Char('/') + QLatin1String(file),
                       opensPage,
                       std::move(options),
                       pageTarget,
                       launched};
    };
    std::vector<Program> programs{
        builtIn("bare window", "firstpage_window", false),
        builtIn("bare view", "firstpage_view"),
        builtIn("bare view, launched", "firstpage_view", true, {QStringLiteral("--launch")}, 1.1,
                true),
        builtIn("vantreel", "firstpage_vantreel"),
        builtIn("vantreel, warmed", "firstpage_vantreel", true, {QStringLiteral("--warm")}, 0.5),
    };
    for (const QString &extra : arguments.mid(2))
        programs.push_back(Program{extra.section(QLatin1Char('='), 0, 0),
                                   extra.section(QLatin1Char('='), 1),
                                   true,
                                   {},
                                   1.1,
                                   false});

    const QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("rates.html")));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(page) < 0)
        fail(QStringLiteral("cannot write the page"));
    file.close();

    std::map<QString, std::vector<Start>> starts;
    for (int run = 0; run < runs; ++run)
        for (const Program &program : programs)
            starts[program.name].push_back(measure(program, folder.path()));

    const auto medianOf = [&starts](const QString &name, double Start::*field) {
        std::vector<double> values;
        for (const Start &start : starts[name])
            if (start.showedPage)
                values.push_back(start.*field);
        return values.empty() ? 0.0 : median(values);
    };
    std::printf("First page under Xvfb, medians of %d runs each:\n", runs);
    std::printf("%-22s %10s %10s %12s %14s %13s\n", "program", "idle PSS", "/ window",
                "first block", "longest stall", "page painted");
    const double windowMiB = medianOf(programs[0].name, &Start::idleMiB);
    for (const Program &program : programs) {
        const double idle = medianOf(program.name, &Start::idleMiB);
        if (program.launched)
            std::printf("%-22s %10s %10s", qPrintable(program.name), "", "");
        else
            std::printf("%-22s %6.1f MiB %9.2fx", qPrintable(program.name), idle, idle / windowMiB);
        const auto failed = std::count_if(starts[program.name].begin(), starts[program.name].end(),
                                          [](const Start &start) { return !start.showedPage; });
        if (program.launched)
            std::printf(" %12s %14s %10.1f ms", "", "", medianOf(program.name, &Start::paintedMs));
        else if (program.opensPage)
            std::printf(" %9.1f ms %11.1f ms %10.1f ms", medianOf(program.name, &Start::blockMs),
                        medianOf(program.name, &Start::stallMs),
                        medianOf(program.name, &Start::paintedMs));
        if (failed > 0)
            std::printf("  (%ld of %d starts showed no page)", static_cast<long>(failed), runs);
        std::printf("\n");
    }
    // The references: the bare view's command and its launch to its first page.
    const QString bareView = programs[1].name;
    const QString bareLaunch = programs[2].name;
    for (const Program &program : programs) {
        if (!program.opensPage || program.launched || program.name == bareView)
            continue;
        const auto ratio = [&](double Start::*field) {
            return medianOf(program.name, field) / medianOf(bareView, field);
        };
        std::printf("%s: page painted %.2fx the bare view's launch to its page (target <= "
                    "%.1f), %.2fx its command's; first block %.2fx; longest stall %.1f ms "
                    "(target <= 20); idle memory %.2fx the bare window\n",
                    qPrintable(program.name),
                    medianOf(program.name, &Start::paintedMs) /
                        medianOf(bareLaunch, &Start::paintedMs),
                    program.pageTarget, ratio(&Start::paintedMs), ratio(&Start::blockMs),
                    medianOf(program.name, &Start::stallMs),
                    medianOf(program.name, &Start::idleMiB) / windowMiB);
    }
    return 0;
}
