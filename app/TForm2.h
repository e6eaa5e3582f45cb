#pragma once

#include "platform/ListView.h"

#include <QDate>
#include <QWidget>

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

    // Puts the events of ListView2's rows on the strip, for the given day.
    void showDayStrip(const QDate &day);

    // Stripes the panel as the main list: even rows on the palette's stripe,
    // odd rows left alone.
    void ListView2CustomDrawItem(int index, ItemCanvas &canvas);
};

} // namespace vantreel
