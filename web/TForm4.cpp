#include "web/TForm4.h"

#include "platform/WindowKeys.h"
#include "web/TWebBrowser.h"

#include <QVBoxLayout>

namespace vantreel {

TForm4::TForm4(Services &services, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Chart"));
    move(215, 267);
    resize(560, 414);

    WebBrowser1 = new TWebBrowser(services, this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setAccessibleName(QStringLiteral("Chart"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser1);
    closeOnEscape(this);
}

} // namespace vantreel
