#pragma once

#include "platform/ListView.h"

#include <QWidget>

namespace vantreel {

// The indicator panel: the chosen day's events of one pair, in GMT.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    TListView *ListView2;

    // Stripes the panel as the main list: even rows on the palette's stripe,
    // odd rows left alone.
    void ListView2CustomDrawItem(int index, ItemCanvas &canvas);
};

} // namespace vantreel
