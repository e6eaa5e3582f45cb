#include "app/TForm2.h"

#include "app/CalendarTexts.h"
#include "app/DayStrip.h"
#include "app/ImpactMarks.h"
#include "app/WidestTexts.h"
#include "calendar/DayTicks.h"
#include "platform/SecondaryWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QTimeZone>
#include <QVBoxLayout>

namespace vantreel {

TForm2::TForm2(QWidget *parent) : QWidget(parent) {
    setUpSecondaryWindow(*this, QStringLiteral("Form2"), tr("Economic event panel - in GTM times"),
                         QRect(290, 344, 626, 252));

    ListView2 = new TListView(this);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setAccessibleName(tr("Indicator list"));
    ListView2->setAccessibleDescription(tr("Events of the chosen day and pair, times in GMT"));
    ListView2->setColumns({{tr("Date"), 70, widestCalendarDate},
                           {tr("Time"), 50, widestCalendarTime},
                           {tr("Pair"), 30},
                           {tr("Description"), 300},
                           {tr("Forecast"), 70},
                           {tr("Previous"), 70},
                           {tr("Headlines"), 30}});
    // The description gives way, so that every other column fits the panel whole.
    ListView2->header()->setStretchLastSection(false);
    ListView2->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    ListView2->setCustomDrawItem(
        [this](int index, ItemCanvas &canvas) { ListView2CustomDrawItem(index, canvas); });
    connect(ListView2, &TListView::dblClick, this, [this] {
        if (const auto chosen = ListView2->selectedChild()) {
            const auto row = std::size_t(chosen->first);
            const auto headline = std::size_t(chosen->second);
            if (row < rowHeadlines.size() && headline < rowHeadlines[row].size())
                emit headlineChosen(rowHeadlines[row][headline].link);
        }
    });
    dayStrip = new DayStrip(this);
    connect(dayStrip, &DayStrip::tickClicked, this, [this](int row) {
        ListView2->selectRow(row);
        ListView2->scrollTo(ListView2->model().index(row, 0));
    });
    emptyReason = new QLabel(this);
    emptyReason->setObjectName(QStringLiteral("EmptyReason"));
    emptyReason->setTextFormat(Qt::PlainText);
    emptyReason->setAlignment(Qt::AlignCenter);
    emptyReason->setMargin(6);
    emptyReason->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dayStrip);
    layout->addWidget(emptyReason);
    layout->addWidget(ListView2);
}

// The list outlives this destructor: QWidget's own one hides the window and
// deletes the children, and the list draws meanwhile. It must not call back
// into a form that is no longer there.
TForm2::~TForm2() {
    ListView2->setCustomDrawItem({});
}

void TForm2::showEvents(const EventList &events, const EventChoice &choice, bool local,
                        const HeadlinesOf &headlinesOf) {
    ChosenEvents chosen = chosenEventsOf(events, choice, 0);
    std::vector<std::string> &texts = chosen.texts;
    // Three blanks push the last real group out of the six slots.
    texts.insert(texts.end(), 3, " ");
    const std::vector<std::size_t> &taken = chosen.events;
    // An event makes one panel row, so the marks go in the same order.
    std::vector<RowMark> marks;
    if (events.rated) {
        std::vector<EventImpact> impacts;
        impacts.reserve(taken.size());
        for (const std::size_t event : taken)
            impacts.push_back(events.events[event].impact);
        marks = impactMarks(impacts);
    }
    ListView2->setContent({groupPanelRows(texts), events.encoding, events.htmlText, {}, {}},
                          std::move(marks));
    if (local)
        ListView2->setShownRows(localRowsOf(ListView2->rows(), true));
    setTimesInLocal(local);
    setHeadlines(headlinesOf(taken));
    TextDecoder decode(QByteArray::fromStdString(events.encoding));
    showDayStrip(QDate::fromString(decode(choice.date), QStringLiteral("M/d/yyyy")));
}

void TForm2::showDayStrip(const QDate &day) {
    TextDecoder decode(ListView2->textEncoding());
    // The rows as imported: the strip spans the chosen GMT day in any zone and reads its
    // own hours (local ones, say) from the ticks' GMT minutes.
    const ListRows &shown = ListView2->rows();
    // Looked up once: a day may hold thousands of events.
    const QString forecast = tr("Forecast: %1");
    const QString previous = tr("Previous: %1");
    const auto ticksOf = [&](std::vector<DayTick> events, bool timed) {
        std::vector<DayStrip::Tick> ticks;
        ticks.reserve(events.size());
        for (DayTick &event : events) {
            QString toolTip = decode(event.description);
            toolTip += u'\n' + forecast.arg(decode(event.forecast));
            toolTip += u'\n' + previous.arg(decode(event.previous));
            const RowMark mark = ListView2->rowMark(event.row);
            if (!mark.description.isEmpty())
                toolTip += QLatin1Char('\n') + mark.description;
            QString code = decode(event.code);
            // A band label says what time the export gives instead of one.
            const ListRow &row = shown[std::size_t(event.row)];
            if (!timed && !row.subItems.empty() && !row.subItems[0].empty())
                code += u' ' + decode(row.subItems[0]);
            int headlineCount = 0;
            if (event.row >= 0 && std::size_t(event.row) < rowHeadlines.size()) {
                for (const Headline &headline : rowHeadlines[std::size_t(event.row)])
                    toolTip += u'\n' + headline.time + u' ' + headline.title;
                headlineCount = int(rowHeadlines[std::size_t(event.row)].size());
            }
            ticks.push_back(
                {std::move(event), code, toolTip, mark.colour, mark.description, headlineCount});
        }
        return ticks;
    };
    dayStrip->setDay(day, ticksOf(dayTicksOf(shown), true), ticksOf(untimedTicksOf(shown), false));
}

void TForm2::setHeadlines(std::vector<std::vector<Headline>> headlines) {
    rowHeadlines = std::move(headlines);
    std::vector<ChildRows> children;
    for (const std::vector<Headline> &row : rowHeadlines) {
        ChildRows rows;
        // Under the event's time and description the headline's time and title, and the feed
        // in the widest column, the last.
        for (const Headline &headline : row)
            rows.push_back({QString(), headline.time, QString(), headline.title, QString(),
                            QString(), headline.feedName});
        children.push_back(std::move(rows));
    }
    ListView2->setChildRows(std::move(children), 6);
}

void TForm2::setEmptyReason(const QString &reason) {
    emptyReason->setText(reason);
    emptyReason->setVisible(ListView2->rowCount() == 0);
}

void TForm2::setTimesInLocal(bool local) {
    if (local == timesInLocal)
        return;
    timesInLocal = local;
    setWindowTitle(local ? tr("Economic event panel - in local times")
                         : tr("Economic event panel - in GTM times"));
    ListView2->setAccessibleDescription(
        local ? tr("Events of the chosen day and pair, times in local time")
              : tr("Events of the chosen day and pair, times in GMT"));
    dayStrip->setTimeZone(local ? QTimeZone::systemTimeZone() : QTimeZone::utc());
}

void TForm2::ListView2CustomDrawItem(int index, ItemCanvas &canvas) {
    stripeEvenRow(index, ListView2->palette(), canvas);
}

} // namespace vantreel
