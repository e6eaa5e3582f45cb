/*
 * Fills a window with one browser; the zero margins let the page reach its edges, and no engine
 * view exists until a page is asked for.
 */
#include "web/viewer/TForm4.h"

#include "platform/SecondaryWindow.h"
#include "web/viewer/TWebBrowser.h"

#include <QVBoxLayout>

namespace vantreel {

TForm4::TForm4(QWidget *parent) : QWidget(parent) {
    setUpSecondaryWindow(*this, QStringLiteral("Form4"), tr("Chart"), QRect(215, 267, 560, 414));

    WebBrowser1 = newWindowBrowser(this, tr("Chart"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser1);
}

} // namespace vantreel
