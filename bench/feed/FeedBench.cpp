// Times "OK" on a long feed served from 127.0.0.1, and each of its three
// stages alone: the download into the working file, the parse of that file,
// and building the rows and handing them to the list.
#include "app/Forms.h"
#include "feed/NewsRows.h"
#include "feed/PlainText.h"
#include "platform/DownloadToFile.h"
#include "platform/Services.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace vantreel {
namespace {

constexpr int entryCount = 10000;

// An RSS 2.0 feed of entryCount items of about 500 bytes each, with entities
// and character references in the texts as real feeds have them, declared in
// the given character set (its bytes are ASCII, so they are the same in any).
QByteArray longFeed(const std::string &charset) {
    std::string feed = "<?xml version=\"1.0\" encoding=\"" + charset +
                       "\"?>\n<rss version=\"2.0\">\n"
                       "<channel>\n<title>Bench Desk</title>\n<link>http://bench.example/</link>\n"
                       "<description>Ten thousand notes</description>\n";
    for (int k = 0; k < entryCount; ++k) {
        const std::string n = std::to_string(k);
        feed += "<item>\n<title>EUR/USD note " + n +
                ": the euro &amp; the dollar</title>\n"
                "<link>http://bench.example/news/" +
                n +
                "</link>\n"
                "<description>&lt;p&gt;The euro rose against the dollar in the morning session"
                " as traders weighed the central bank&#8217;s remarks, then eased back when"
                " the &quot;risk-off&quot; mood returned; gold held firm near its highs and"
                " crude slipped &#x2013; analysts expect range trading until the data.&lt;/p&gt;"
                "</description>\n"
                "<pubDate>Mon, 02 Jan 2006 10:00:00 GMT</pubDate>\n"
                "<guid>http://bench.example/news/" +
                n + "</guid>\n</item>\n";
    }
    feed += "</channel>\n</rss>\n";
    return QByteArray::fromStdString(feed);
}

// The server runs on a thread of its own, as a remote one would, so the
// download is timed without the serving.
class ServerThread : public QThread {
public:
    // Serves the first feed at /feed.xml, the second at /feed-1251.xml.
    ServerThread(QByteArray feed, QByteArray feed1251)
        : body(std::move(feed)), body1251(std::move(feed1251)) {
        start();
        ready.acquire();
    }
    ~ServerThread() override {
        quit();
        wait();
    }
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

    [[nodiscard]] const QString &baseUrl() const { return address; }

protected:
    void run() override {
        test::LocalHttpServer server;
        server.addRoute("/feed.xml", 200, body);
        server.addRoute("/feed-1251.xml", 200, body1251);
        address = server.baseUrl();
        ready.release();
        exec();
    }

private:
    QByteArray body;
    QByteArray body1251;
    QString address;
    QSemaphore ready;
};

// One window and one server for all benchmarks, as the program has one window.
struct Setup {
    QByteArray feed = longFeed("UTF-8");
    ServerThread server{feed, longFeed("windows-1251")};
    QTemporaryDir folder;
    Services services{test::settingsFor(server.baseUrl(), folder.path())};
    Forms forms{services};
    TForm1 &form = *forms.Form1;
    QString url = server.baseUrl() + QStringLiteral("/feed.xml");
    QString url1251 = server.baseUrl() + QStringLiteral("/feed-1251.xml");
    QString path = form.workingFilePath(QStringLiteral("local.xml"));

    Setup() {
        form.ComboBox1->setEditText(url);
        form.show();
    }
};

// Created by main inside the application's lifetime.
Setup *current = nullptr;

Setup &setup() {
    return *current;
}

void setBytes(benchmark::State &state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * setup().feed.size());
}

void download(benchmark::State &state) {
    Setup &s = setup();
    for (auto _ : state)
        if (!DownloadToFile(s.services, s.url, s.path))
            state.SkipWithError("download failed");
    setBytes(state);
}

void parse(benchmark::State &state) {
    Setup &s = setup();
    QFile file(s.path);
    if (file.open(QIODevice::WriteOnly))
        file.write(s.feed);
    file.close();
    const std::string path = QFile::encodeName(s.path).toStdString();
    TECXMLParser parser;
    parser.setConvertToUTF8(true); // as the feed command reads
    for (auto _ : state)
        parser.LoadFromFile(path);
    setBytes(state);
}

// Lets the window paint what the last iteration changed, outside the timing:
// the command ends before the list repaints, and FirstPaint times that alone.
void paintOutsideTiming(benchmark::State &state) {
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

// The rows built from the loaded tree and given to the list, the last one selected.
void fill(benchmark::State &state) {
    Setup &s = setup();
    TECXMLParser parser;
    parser.setConvertToUTF8(true);
    std::istringstream document(s.feed.toStdString());
    parser.LoadFromStream(document);
    TListView &list = *s.form.ListView1;
    for (auto _ : state) {
        list.setContent(newsListOf(newsRows(parser.RootItem())));
        list.selectRow(list.rowCount() - 1);
        paintOutsideTiming(state);
    }
    state.counters["rows"] = double(list.rowCount());
    setBytes(state);
}

// Download, parse and fill as one command, the way "OK" runs.
void Button1Click(benchmark::State &state) {
    Setup &s = setup();
    for (auto _ : state) {
        s.form.Button1Click();
        paintOutsideTiming(state);
    }
    state.counters["rows"] = double(s.form.ListView1->rowCount());
    setBytes(state);
}

// The whole command on the same feed declared windows-1251, which is read
// into UTF-8 before it is tokenized.
void button1ClickWindows1251(benchmark::State &state) {
    Setup &s = setup();
    s.form.ComboBox1->setEditText(s.url1251);
    for (auto _ : state) {
        s.form.Button1Click();
        paintOutsideTiming(state);
    }
    s.form.ComboBox1->setEditText(s.url);
    state.counters["rows"] = double(s.form.ListView1->rowCount());
    setBytes(state);
}

// The list's first repaint after a fill: only the visible rows are drawn.
void firstPaint(benchmark::State &state) {
    Setup &s = setup();
    TListView &list = *s.form.ListView1;
    const ListRows rows = list.rows();
    for (auto _ : state) {
        state.PauseTiming();
        list.setContent(newsListOf(rows));
        state.ResumeTiming();
        QCoreApplication::processEvents();
    }
}

// Rows of a 10,000-entry feed as the command lists them, each description
// holding description; the first row's holding first where that is not empty.
ListRows rowsHolding(const std::string &description, const std::string &first = {}) {
    ListRows rows;
    rows.reserve(entryCount);
    for (int k = 0; k < entryCount; ++k) {
        const std::string n = std::to_string(k);
        rows.push_back({"EUR/USD note " + n + ": the euro & the dollar",
                        {k == 0 && !first.empty() ? first : description,
                         "http://bench.example/news/" + n, "Mon, 02 Jan 2006 10:00:00 GMT"}});
    }
    return rows;
}

// A text that decodes to many "<", none of which opens a tag: "<zz" count times.
std::string lessThans(int count) {
    std::string text;
    text.reserve(std::size_t(count) * 3);
    for (int i = 0; i < count; ++i)
        text += "<zz";
    return text;
}

// One repaint of the list's rows in view, the rows set as the command sets
// them (titles and descriptions as plain text), whatever their cells hold.
void repaint(benchmark::State &state, const ListRows &rows) {
    Setup &s = setup();
    TListView &list = *s.form.ListView1;
    list.setContent(newsListOf(rows));
    list.viewport()->repaint();
    for (auto _ : state)
        list.viewport()->repaint();
    state.counters["rows"] = double(list.rowCount());
}

BENCHMARK(download)
    ->Name("Download")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(parse)
    ->Name("Parse")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(fill)
    ->Name("Fill")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Button1Click)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(button1ClickWindows1251)
    ->Name("Button1ClickWindows1251")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(firstPaint)
    ->Name("FirstPaint")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Keeps each benchmark's median real time per iteration for the closing
// ratios; the median of five runs stands up to a busy machine.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace
} // namespace vantreel

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    vantreel::Setup setup;
    vantreel::current = &setup;
    // The same 10,000 rows but for what their descriptions hold: a sentence of
    // 300 bytes; 3 KB that decode to a thousand "<"; and in the first row 3 MB
    // that decode to a million.
    const vantreel::ListRows plainRows = vantreel::rowsHolding(
        std::string(300, 'x').replace(0, 40, "The euro rose against the dollar, "));
    const vantreel::ListRows lessThanRows = vantreel::rowsHolding(vantreel::lessThans(1000));
    const vantreel::ListRows bigCellRows =
        vantreel::rowsHolding(std::string(300, 'x'), vantreel::lessThans(1000000));
    for (const auto &[name, rows] :
         {std::pair{"Repaint/plain", &plainRows}, std::pair{"Repaint/lt_3KB", &lessThanRows},
          std::pair{"Repaint/one_lt_3MB", &bigCellRows}})
        benchmark::RegisterBenchmark(name, vantreel::repaint, *rows)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    vantreel::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto &t = reporter.times;
    if (t.count("Parse") && t.count("Button1Click")) {
        std::printf("feed: %.2f MB, %d entries\n", setup.feed.size() / 1e6, vantreel::entryCount);
        std::printf("whole command / parse alone = %.2f (target <= 1.5)\n",
                    t["Button1Click"] / t["Parse"]);
        if (t.count("Download") && t.count("Fill"))
            std::printf("download + parse + fill = %.1f ms, whole command = %.1f ms\n",
                        t["Download"] + t["Parse"] + t["Fill"], t["Button1Click"]);
    }
    benchmark::Shutdown();
    return 0;
}
