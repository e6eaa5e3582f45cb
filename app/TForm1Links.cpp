#include "app/Forms.h"
#include "app/TForm1.h"
#include "platform/ErrorReport.h"
#include "web/WebViewer.h"

#include <QAction>
#include <utility>

namespace vantreel {

namespace {

// The browser windows in vantreel-web (web/WebViewer.h).
const QString chartWindow = QStringLiteral("Form4");
const QString eventsWindow = QStringLiteral("Form5");

// The broker's candle chart of one instrument (ql: 504 crude oil, 333 gold).
QString chartAddress(const QString &host, const char *instrument) {
    return host + QStringLiteral("/chart/?ql=") + QLatin1String(instrument) +
           QStringLiteral("&interval=60&points_number=100&view_type=candle&width=500&height=320"
                          "&osc_type=-1&osc_height=100&p1=2&p2=3&p3=7&c=&rfi=false"
                          "&show_labels=true&show_border=false");
}

} // namespace

// Asks vantreel-web to open a fixed page in a browser window. The call returns at once: the
// window is shown there, and the page loads there in the background; what fails is reported
// over this window.
void TForm1::openPage(const QString &window, const QString &address) {
    forms->webViewer->show(window, address);
}

void TForm1::connectLinkCommands() {
    const std::pair<QAction *, void (TForm1::*)()> commands[] = {
        {Ec2, &TForm1::Ec2Click}, {Ec3, &TForm1::Ec3Click},
        {Ec4, &TForm1::Ec4Click}, {Ec5, &TForm1::Ec5Click},
        {Ei2, &TForm1::Ei2Click}, {Ei3, &TForm1::Ei3Click},
        {Ne1, &TForm1::Ne1Click}, {Ei4, &TForm1::Ei4Click},
        {Ei5, &TForm1::Ei5Click}, {Interestrates1, &TForm1::Interestrates1Click},
    };
    for (const auto &[action, handler] : commands)
        connect(action, &QAction::triggered, this, command(handler));
}

// The pages of "US Economic events".

void TForm1::Ec2Click() {
    openPage(eventsWindow, settings().newsHost + QStringLiteral("/calendar/briefing/"));
}

void TForm1::Ec3Click() {
    openPage(eventsWindow, settings().portalHost +
                               QStringLiteral("/nou/continguts/upcoming/events.asp?events=UP"));
}

void TForm1::Ec4Click() {
    openPage(eventsWindow,
             settings().globalCalendarHost + QStringLiteral("/globalcalendar/default.asp"));
}

void TForm1::Ec5Click() {
    openPage(eventsWindow,
             settings().forexFactoryHost + QStringLiteral("/index.php?page=calendar"));
}

void TForm1::Ei2Click() {
    openPage(eventsWindow, settings().portalHost + QStringLiteral("/newsletterspecial.htm"));
}

void TForm1::Ei3Click() {
    openPage(eventsWindow, settings().portalHost + QStringLiteral("/newsletterspecialeurope.htm"));
}

void TForm1::Ne1Click() {
    openPage(eventsWindow, settings().bizNewsHost + QStringLiteral("/n/z/z0006.html"));
}

// The pages of "Chart".

void TForm1::Ei4Click() {
    openPage(chartWindow, chartAddress(settings().chartHost, "504"));
}

void TForm1::Ei5Click() {
    openPage(chartWindow, chartAddress(settings().chartHost, "333"));
}

void TForm1::Interestrates1Click() {
    openPage(chartWindow, settings().ratesHost + QStringLiteral("/rates.html"));
}

} // namespace vantreel
