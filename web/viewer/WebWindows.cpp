/*
 * Turns the main program's requests into actions on two long-lived windows and makes the replies.
 * Requests pick a window by its object name, which is also the key for its place in the settings
 * and in the closing reply.
 */
#include "web/viewer/WebWindows.h"

#include "platform/ScreenFit.h"
#include "platform/SecondaryWindow.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"
#include "web/viewer/TWebBrowser.h"

#include <QShortcut>

namespace vantreel {

namespace {

template <typename BrowserWindow> void openPage(BrowserWindow &window, const QUrl &address) {
    // Navigate parses this text into a QUrl again, so it is passed fully encoded and escaped
    // characters stay escaped.
    window.WebBrowser1->Navigate(address.toString(QUrl::FullyEncoded));
    // Only a minimized window is restored: showNormal would also undo a maximized one.
    if (window.isMinimized())
        window.showNormal();
    showInFront(window);
}

} // namespace

WebWindows::WebWindows(const Services &services)
    : Form4(std::make_unique<TForm4>()), Form5(std::make_unique<TForm5>(services)) {
    const SettingsFile &file = services.settingsFile();
    // Each name in browserWindowPlaces must be the object name of one of the forms: window()
    // returns null for any other, and the result is dereferenced here and in closedReply.
    for (const BrowserWindowPlace &place : browserWindowPlaces)
        placeAsRemembered(*window(QString::fromLatin1(place.window)), file.value(place.place));
    keepWithinScreen(Form4.get());
    keepWithinScreen(Form5.get());
    // Ctrl+Q ends the program from any of its windows, these two included. One shortcut for
    // each: a hidden window's shortcut is not heard in the other.
    for (QWidget *window :
         {static_cast<QWidget *>(Form4.get()), static_cast<QWidget *>(Form5.get())}) {
        auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window);
        connect(quit, &QShortcut::activated, this, &WebWindows::quitRequested);
    }
}

WebWindows::~WebWindows() = default;

ViewerMessage WebWindows::carryOut(const ViewerMessage &request) {
    // Close does not come here from main's loop, which answers it with closedReply and quits.
    if (request.kind != ViewerMessage::Kind::Show)
        return ViewerMessage(ViewerMessage::Kind::Failed, {}, {},
                             tr("not a request to show a page"));
    if (request.window == Form4->objectName())
        openPage(*Form4, request.address);
    else if (request.window == Form5->objectName())
        openPage(*Form5, request.address);
    else
        return ViewerMessage(ViewerMessage::Kind::Failed, {}, {},
                             tr("there is no window %1").arg(request.window));
    // Shown means that loading was started, not that the page arrived.
    return ViewerMessage(ViewerMessage::Kind::Shown);
}

QWidget *WebWindows::window(const QString &name) const {
    if (name == Form4->objectName())
        return Form4.get();
    if (name == Form5->objectName())
        return Form5.get();
    return nullptr;
}

ViewerMessage WebWindows::closedReply() const {
    ViewerMessage reply(ViewerMessage::Kind::Closed);
    for (const BrowserWindowPlace &place : browserWindowPlaces) {
        const QString name = QString::fromLatin1(place.window);
        reply.places.insert(name, rememberedPlace(*window(name)));
    }
    return reply;
}

void WebWindows::prepare() {
    Form4->WebBrowser1->prepare();
    Form5->WebBrowser1->prepare();
}

} // namespace vantreel
