// What a change of the filters, the pair or the date costs on a week of 10,000 events:
// through the main window with the indicator panel open (the list, the date box, the
// panel, its day strip and the next-event label refilled, and both windows drawn), and the
// event list's own steps beside it.
#include "app/Forms.h"
#include "app/TForm2.h"
#include "calendar/CalendarImport.h"
#include "calendar/EventList.h"
#include "calendar/EventSelection.h"
#include "platform/Services.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace vantreel {
namespace {

// A week of events laid out like the export's rows: five days, times every few minutes,
// impacts in turn, the majors and a few others, some events without a currency and one of
// 40 letters.
EventList weekOf(int count) {
    const char *codes[] = {"US",
                           "EU",
                           "UK",
                           "JPN",
                           "CH",
                           "AUD",
                           "CAD",
                           "NZD",
                           "CNY",
                           "",
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN"};
    const EventImpact impacts[] = {EventImpact::High, EventImpact::Medium, EventImpact::Low,
                                   EventImpact::Holiday};
    ListRows rows{{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}}};
    std::vector<EventImpact> rated{EventImpact::None};
    for (int e = 0; e < count; ++e) {
        const int minute = e * 7 % (24 * 60);
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", minute / 60, minute % 60);
        rows.push_back(
            {time,
             {"1/" + std::to_string(4 + e * 5 / count) + "/2027", codes[e % std::size(codes)],
              "Event number " + std::to_string(e), "1.5%", "1.2%"}});
        rated.push_back(impacts[e % std::size(impacts)]);
    }
    return eventListOf(rows, rated, true);
}

constexpr int weekSize = 10'000;

// The windows with the week imported and the panel open; settings of their own.
class Desk {
public:
    Desk() {
        form.setClock([] { return QDateTime({2026, 12, 1}, {12, 0}, Qt::UTC); });
        form.show();
        form.showImport(weekOf(weekSize), QStringLiteral("* Times are listed GMT."));
        form.ComboBox3->setCurrentText(QStringLiteral("All"));
        form.Ec6->trigger();
        settle();
    }
    void settle() { QApplication::processEvents(); }

    QTemporaryDir home;
    // Before the services read the settings file: none of the user's is read or written.
    const bool ownSettings =
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    Services services{Settings::fromBuild()};
    Forms forms{services};
    TForm1 &form = *forms.Form1;
};

// Made on first use, gone before the application object.
std::unique_ptr<Desk> made;
Desk &desk() {
    if (!made)
        made = std::make_unique<Desk>();
    return *made;
}

// With range(0) 1 the windows are drawn after each change; with 0 only the content is
// refilled, so the two tell the drawing apart.
void settleIf(benchmark::State &state, Desk &d) {
    if (state.range(0) != 0)
        d.settle();
}

void pairChange(benchmark::State &state) {
    Desk &d = desk();
    const QString pairs[] = {QStringLiteral("EUR/USD"), QStringLiteral("All")};
    int turn = 0;
    for (auto _ : state) {
        d.form.ComboBox3->setCurrentText(pairs[turn++ % 2]);
        settleIf(state, d);
    }
    state.counters["panel rows"] = double(d.forms.Form2->ListView2->rowCount());
    // The other changes are measured under "All", however many turns this one took.
    d.form.ComboBox3->setCurrentText(pairs[1]);
    d.settle();
}
BENCHMARK(pairChange)->Name("PairChange")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void dateChange(benchmark::State &state) {
    Desk &d = desk();
    int turn = 0;
    for (auto _ : state) {
        d.form.ComboBox2->setCurrentIndex(turn++ % d.form.ComboBox2->count());
        settleIf(state, d);
    }
}
BENCHMARK(dateChange)->Name("DateChange")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void filterChange(benchmark::State &state) {
    Desk &d = desk();
    for (auto _ : state) {
        d.form.impactLow->click();
        settleIf(state, d);
    }
    state.counters["list rows"] = double(d.form.ListView1->rowCount());
}
BENCHMARK(filterChange)->Name("FilterChange")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void currencyChange(benchmark::State &state) {
    Desk &d = desk();
    int turn = 0;
    for (auto _ : state) {
        EventFilter filter;
        if (turn++ % 2 == 0)
            filter.hiddenCurrencies = {"USD", "EUR", "GBP"};
        d.form.setFilter(filter);
        settleIf(state, d);
    }
}
BENCHMARK(currencyChange)->Name("CurrencyChange")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The steps without the windows: the filter over the list, its rows, the date items and the
// selection of a day and pair.
void filterAndSelect(benchmark::State &state) {
    const EventList week = weekOf(weekSize);
    EventFilter filter;
    filter.hiddenImpacts = {EventImpact::Low};
    for (auto _ : state) {
        const ListRows rows = filtered(week, filter).rows();
        benchmark::DoNotOptimize(dateItemsOf(rows));
        benchmark::DoNotOptimize(SelectEventTexts("1/6/2027", pairCodesOfText("EUR/USD"), rows, 0));
    }
}
BENCHMARK(filterAndSelect)->Name("FilterAndSelect")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantreel

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vantreel::made.reset();
    return 0;
}
