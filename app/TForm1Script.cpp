#include "app/CalendarCommands.h"
#include "app/Forms.h"
#include "app/TForm1.h"
#include "calendar/CalendarImport.h"
#include "common/Text.h"
#include "platform/BusyCursor.h"
#include "platform/ErrorReport.h"
#include "platform/SecondaryWindow.h"
#include "script/EventScript.h"

#include <QAction>
#include <QCalendarWidget>

namespace vantreel {

namespace {

// The script needs neither the forecast nor the previous value.
constexpr int scriptLeftOut = 2;

// Holds off the text box's redrawing while the script goes in, and lets it
// redraw again however the command ends.
class BatchUpdate {
public:
    explicit BatchUpdate(QWidget &widget) : target(widget) { target.setUpdatesEnabled(false); }
    ~BatchUpdate() { target.setUpdatesEnabled(true); }
    BatchUpdate(const BatchUpdate &) = delete;
    BatchUpdate &operator=(const BatchUpdate &) = delete;

private:
    QWidget &target;
};

} // namespace

void TForm1::connectScriptCommands() {
    connect(Cs1, &QAction::triggered, this, reported(this, &TForm1::Cs1Click));
}

void TForm1::Cs1Click() {
    TMemo &memo = *forms->Form3->Memo1;
    const CalendarFilesCleanup cleanup(*this);
    const BusyCursor busy;
    {
        const BatchUpdate batch(memo);
        const std::vector<std::string> texts = SelectEventTexts(*this, scriptLeftOut);
        saveLinesCrLf(localPath(workingFilePath(selectedTextsFile)), texts);

        // The memo shows whatever was written, also when a text stops the script.
        EventScript script;
        const ChartTimeChoice &choice = forms->Form3->chartTimeChoice();
        ChartTime chartTime = choice.chartTime();
        // The script's texts are the list's bytes; so is the zone's name.
        chartTime.zoneName = TextEncoder(ListView1->textEncoding())(choice.label);
        const auto show = [&] {
            memo.setPlainText(TextDecoder(ListView1->textEncoding())(script.text));
            if (script.movedDate)
                MonthCalendar1->setSelectedDate(
                    QDate(script.movedDate->year, script.movedDate->month, script.movedDate->day));
        };
        try {
            appendEventScript(script, eventsOf(texts, cellsPerEvent - scriptLeftOut), chartTime);
        } catch (...) {
            show();
            throw;
        }
        show();
    }
    memo.selectAll();
    TForm3 &output = *forms->Form3;
    showInFront(output);
}

} // namespace vantreel
