/*
 * Builds a window that holds one embedded browser and nothing else, laid out without margins so
 * that the page reaches the window's edges.
 */
#include "web/TForm4.h"

#include "platform/SecondaryWindow.h"
#include "web/TWebBrowser.h"

#include <QVBoxLayout>

namespace vantreel {

TForm4::TForm4(Services &services, QWidget *parent) : QWidget(parent) {
    setUpSecondaryWindow(*this, QStringLiteral("Form4"), tr("Chart"), QRect(215, 267, 560, 414));

    WebBrowser1 = newWindowBrowser(services, this, tr("Chart"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser1);
}

} // namespace vantreel
