// The calendar import's steps on pages of 1,000 and 100,000 events: cutting
// the table out of the page, extracting the cells from the saved table,
// grouping them into rows, and filling the main list with the rows; the
// weekly export's reading into rows on exports of as many events; and the
// steps before the list on a page whose one cell holds megabytes of lines, through the
// saved table and in memory.
#include "calendar/CalendarImport.h"
#include "calendar/CellExtraction.h"
#include "calendar/WeeklyCalendar.h"
#include "common/Text.h"
#include "platform/ListView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace vantreel {
namespace {

// A page laid out like the broker's: a table row per event, a cell per line.
std::string pageOf(int events) {
    std::string page = "<html>\n<head><meta charset=\"windows-1250\"></head>\n<body>\n"
                       "<!--- START MAIN CONTENT --->\n<table>\n";
    for (int e = 0; e < events; ++e) {
        const std::string n = std::to_string(e);
        page += "  <tr class=\"row\">\n    <td class=\"date\">1/" + std::to_string(e % 28 + 1) +
                "/2006</td>\n    <td class=\"time\">" + std::to_string(e % 24) +
                ":30</td>\n    <td>US</td>\n    <td class=\"desc\">Event number " + n +
                "\n      with a second line</td>\n    <td>0.5%</td>\n    <td>&nbsp;</td>\n"
                "  </tr>\n";
    }
    return page + "</table>\n<!--- START NEXT-UP NAVIGATION --->\n</body>\n</html>\n";
}

// A page laid out like the broker's whose one event has a description of
// about `megabytes` MB of text lines, as a pasted report inside <pre> gives.
std::string pageWithBigCell(int megabytes) {
    std::string page = "<html>\n<body>\n<!--- START MAIN CONTENT --->\n<table>\n"
                       "  <tr><th>Date</th><th>Time</th><th>Pair</th><th>Description</th>"
                       "<th>Forecast</th><th>Previous</th></tr>\n"
                       "  <tr><td>1/12/2006</td><td>13:30</td><td>US</td><td><pre>\n";
    const std::size_t size = std::size_t(megabytes) << 20;
    for (int line = 0; page.size() < size; ++line)
        page += "    line " + std::to_string(line) +
                " of a pasted report, with the figures 1.25 and 0.3%\n";
    return page + "</pre></td><td>0.5%</td><td>0.3%</td></tr>\n"
                  "  <tr><td>1/12/2006</td><td>15:00</td><td>US</td><td>Next</td><td>1</td>"
                  "<td>2</td></tr>\n</table>\n"
                  "<!--- START NEXT-UP NAVIGATION --->\n</body>\n</html>\n";
}

std::vector<std::string> tableOf(const std::string &page) {
    const std::vector<std::string> lines = pageLinesOf(page);
    return copyFragment(lines, findMarkers(lines));
}

void cutFragment(benchmark::State &state) {
    const std::string page = pageOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tableOf(page));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(page.size()));
}

void extractCells(benchmark::State &state) {
    const QTemporaryDir folder;
    const std::string path = folder.filePath("local2.html").toStdString();
    saveLinesCrLf(path, tableOf(pageOf(int(state.range(0)))));
    for (auto _ : state) {
        std::string pending;
        benchmark::DoNotOptimize(ExtractCellTexts(path, pending));
    }
    state.counters["cells"] = double(CellTexts.size());
}

void groupRows(benchmark::State &state) {
    const QTemporaryDir folder;
    const std::string path = folder.filePath("local2.html").toStdString();
    saveLinesCrLf(path, tableOf(pageOf(int(state.range(0)))));
    std::string pending;
    ExtractCellTexts(path, pending);
    for (auto _ : state)
        benchmark::DoNotOptimize(groupCalendarRows(collectCells(CellTexts)));
}

void fillList(benchmark::State &state) {
    const QTemporaryDir folder;
    const std::string path = folder.filePath("local2.html").toStdString();
    saveLinesCrLf(path, tableOf(pageOf(int(state.range(0)))));
    std::string pending;
    ExtractCellTexts(path, pending);
    const ListRows rows = groupCalendarRows(collectCells(CellTexts));

    TListView list;
    list.setColumns({{"Titulek", 250},
                     {"Popis", 200},
                     {"URL", 50},
                     {"Datum", 150},
                     {"Data1", 50},
                     {"Data2", 50}});
    list.setTextEncoding("windows-1250");
    list.resize(758, 345);
    list.show();
    for (auto _ : state) {
        state.PauseTiming();
        ListRows copy = rows;
        list.clearRows();
        state.ResumeTiming();
        // Filling includes drawing the rows that are in view.
        list.setRows(std::move(copy));
        benchmark::DoNotOptimize(list.grab());
    }
}

// An export laid out like the public one: an element per line, values in
// CDATA, one event in ten without a clock time.
std::string weeklyExportOf(int events) {
    std::string document = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<weeklyevents>\n";
    for (int e = 0; e < events; ++e) {
        const std::string time = e % 10 == 0 ? "All Day" : std::to_string(e % 12 + 1) + ":30pm";
        document += "\t<event>\n\t\t<title><![CDATA[Event number " + std::to_string(e) +
                    "]]></title>\n\t\t<country><![CDATA[USD]]></country>\n"
                    "\t\t<date><![CDATA[01-0" +
                    std::to_string(e % 5 + 4) + "-2027]]></date>\n\t\t<time><![CDATA[" + time +
                    "]]></time>\n\t\t<impact><![CDATA[High]]></impact>\n"
                    "\t\t<forecast><![CDATA[0.5%]]></forecast>\n\t\t<previous />\n"
                    "\t\t<url><![CDATA[https://calendar.example/e]]></url>\n\t</event>\n";
    }
    return document + "</weeklyevents>\n";
}

void readWeekly(benchmark::State &state) {
    const std::string document = weeklyExportOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readWeeklyCalendar(document));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(document.size()));
}

// From the downloaded page to the rows: cut, save, extract, group.
void importBigCell(benchmark::State &state) {
    const QTemporaryDir folder;
    const std::string path = folder.filePath("local2.html").toStdString();
    const std::string page = pageWithBigCell(int(state.range(0)));
    for (auto _ : state) {
        saveLinesCrLf(path, tableOf(page));
        std::string pending;
        ExtractCellTexts(path, pending);
        benchmark::DoNotOptimize(groupCalendarRows(collectCells(CellTexts)));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(page.size()));
}

// The same as the command runs it: the table saved as its working file, the rows read in
// memory.
void importBigCellInMemory(benchmark::State &state) {
    const QTemporaryDir folder;
    const std::string path = folder.filePath("local2.html").toStdString();
    const std::string page = pageWithBigCell(int(state.range(0)));
    for (auto _ : state) {
        CalendarPage imported = importCalendarPage(page);
        saveLinesCrLf(path, imported.table);
        benchmark::DoNotOptimize(imported.rows);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(page.size()));
}

BENCHMARK(cutFragment)->Name("CutFragment")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(extractCells)
    ->Name("ExtractCells")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(groupRows)->Name("GroupRows")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(fillList)->Name("FillList")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(readWeekly)->Name("ReadWeekly")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(importBigCell)
    ->Name("ImportBigCell")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(importBigCellInMemory)
    ->Name("ImportBigCellInMemory")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantreel

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
