#include "app/TForm2.h"

#include "app/WidestTexts.h"
#include "platform/WindowKeys.h"

#include <QVBoxLayout>

namespace vantreel {

TForm2::TForm2(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Economic event panel - in GTM times"));
    move(290, 344);
    resize(626, 252);

    ListView2 = new TListView(this);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setAccessibleName(QStringLiteral("Indicator list"));
    ListView2->setAccessibleDescription(
        QStringLiteral("Events of the chosen day and pair, times in GMT"));
    ListView2->setColumns({{QStringLiteral("Date"), 70, widestCalendarDate},
                           {QStringLiteral("Time"), 50, widestCalendarTime},
                           {QStringLiteral("Pair"), 30},
                           {QStringLiteral("Description"), 300},
                           {QStringLiteral("Forecast"), 70},
                           {QStringLiteral("Previous"), 70}});
    ListView2->setCustomDrawItem(
        [this](int index, ItemCanvas &canvas) { ListView2CustomDrawItem(index, canvas); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView2);
    closeOnEscape(this);
}

void TForm2::ListView2CustomDrawItem(int index, ItemCanvas &canvas) {
    if (index % 2 == 0) {
        canvas.brushColor = stripeColor(ListView2->palette());
        canvas.fontColor = QColor(); // no colour: the text keeps its default
    }
}

} // namespace vantreel
