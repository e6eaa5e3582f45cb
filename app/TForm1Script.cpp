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
    connect(Cs1, &QAction::triggered, this, command(&TForm1::Cs1Click));
}

void TForm1::Cs1Click() {
    TMemo &memo = *forms->Form3->Memo1;
    const CalendarFilesCleanup cleanup(workingFolder);
    const BusyCursor busy;
    {
        const BatchUpdate batch(memo);
        const std::vector<std::string> texts =
            chosenEventsOf(lastEvents, choice(), scriptLeftOut).texts;
        saveLinesCrLf(localPath(workingFilePath(selectedTextsFile)), texts);

        // The script is written in UTF-8 from the rows' texts read in the list's
        // character set, so that no set can hide a brace or a line break from it.
        TextDecoder decode(eventsEncoding());
        std::vector<std::string> characters;
        characters.reserve(texts.size());
        for (const std::string &text : texts)
            characters.push_back(decode(text).toStdString());

        // The memo shows whatever was written, also when a text stops the script.
        EventScript script;
        const ChartTime chartTime = forms->Form3->chartTimeChoice().chartTime();
        const auto show = [&] {
            memo.setPlainText(QString::fromStdString(script.text));
            if (script.movedDate)
                MonthCalendar1->setSelectedDate(
                    QDate(script.movedDate->year, script.movedDate->month, script.movedDate->day));
        };
        try {
            appendEventScript(script, eventsOf(characters, cellsPerEvent - scriptLeftOut),
                              chartTime);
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
