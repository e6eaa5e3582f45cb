#include "web/TForm4.h"

namespace vantreel {

TForm4::TForm4(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Chart"));
    move(215, 267);
    resize(560, 414);
}

} // namespace vantreel
