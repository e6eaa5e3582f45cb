#include "app/TForm2.h"

#include <QVBoxLayout>

namespace vantreel {

TForm2::TForm2(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Economic event panel - in GTM times"));
    move(290, 344);
    resize(626, 252);

    ListView2 = new TListView(this);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setColumns({{QStringLiteral("Date"), 70},
                           {QStringLiteral("Time"), 50},
                           {QStringLiteral("Pair"), 30},
                           {QStringLiteral("Description"), 300},
                           {QStringLiteral("Forecast"), 70},
                           {QStringLiteral("Previous"), 70}});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView2);
}

} // namespace vantreel
