#include "web/viewer/TWebBrowser.h"

#include "common/Errors.h"
#include "web/viewer/ResourcePages.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace vantreel {

namespace {

// The compiled-in pages' request rule, set on the profile that every view shares once, with
// the first view: setting it is what starts the engine.
void installResourcePages() {
    static const bool installed = [] {
        // The profile does not own its interceptor; as its child it lives as long.
        QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
        profile->setUrlRequestInterceptor(new ResourcePages(profile));
        return true;
    }();
    (void)installed;
}

} // namespace

TWebBrowser::TWebBrowser(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWebEngineView &TWebBrowser::ensureView() {
    if (engineView == nullptr) {
        installResourcePages();
        engineView = new QWebEngineView(this);
        layout()->addWidget(engineView);
    }
    return *engineView;
}

void TWebBrowser::prepare() {
    (void)ensureView();
}

void TWebBrowser::Navigate(const QString &address) {
    ensureView().load(QUrl(address));
}

void TWebBrowser::GoBack() {
    if (engineView == nullptr || !engineView->history()->canGoBack())
        throw Error(tr("There is no earlier page to go back to.").toStdString());
    engineView->back();
}

void TWebBrowser::GoForward() {
    if (engineView == nullptr || !engineView->history()->canGoForward())
        throw Error(tr("There is no later page to go forward to.").toStdString());
    engineView->forward();
}

TWebBrowser *newWindowBrowser(QWidget *window, const QString &accessibleName) {
    auto *browser = new TWebBrowser(window);
    browser->setObjectName(QStringLiteral("WebBrowser1"));
    browser->setAccessibleName(accessibleName);
    return browser;
}

} // namespace vantreel
