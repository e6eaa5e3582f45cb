#pragma once

#include "calendar/EventList.h"
#include "platform/ListView.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;

namespace vantreel {

// The indicator panel: the chosen day's events of one pair, in GMT.
class DayStrip;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    TListView *ListView2;
    // The rows' events on a 24-hour strip above the list.
    DayStrip *dayStrip;

    // Says why the list is empty, while it is.
    QLabel *emptyReason;

    // Fills the list and the strip with the events of the list that the choice takes (the
    // selection's rules over the list's rows), each with its impact's mark, in GMT or local
    // times, and the headlines that headlinesOf gives for the positions in events.events of
    // the taken events (see setHeadlines).
    struct Headline;
    using HeadlinesOf =
        std::function<std::vector<std::vector<Headline>>(const std::vector<std::size_t> &taken)>;
    void showEvents(const EventList &events, const EventChoice &choice, bool local,
                    const HeadlinesOf &headlinesOf);

    // Puts the events of ListView2's rows on the strip, for the given day (the rows' GMT day,
    // list shows).
    void showDayStrip(const QDate &day);
    // The text shown in place of an empty list.
    void setEmptyReason(const QString &reason);
    // Whether the list and the strip show local times; the caption names the zone.
    void setTimesInLocal(bool local);

    // A headline beside an event, its texts as shown.
    struct Headline {
        QString time; // as the panel's times, HH:mm
        QString feedName;
        QString title;
        QString link;
    };
    // The headlines beside each row's event, rows from the first on; a row with some
    // shows how many under "Headlines" and expands to list them. Drops those of before.
    void setHeadlines(std::vector<std::vector<Headline>> headlines);
    [[nodiscard]] const std::vector<std::vector<Headline>> &headlines() const {
        return rowHeadlines;
    }

    // Stripes the panel as the main list: even rows on the palette's stripe,
    // odd rows left alone.
    void ListView2CustomDrawItem(int index, ItemCanvas &canvas);

signals:
    // A double click (or Enter) on a headline under an event: its link, as the feed gave it.
    void headlineChosen(const QString &link);

private:
    bool timesInLocal = false;
    std::vector<std::vector<Headline>> rowHeadlines;
};

} // namespace vantreel
