// The web engine module: QWebEngineView behind the browser windows. The
// program loads it when the first page is opened, so that a run that opens no
// page does not load the engine. The OpenGL context that the engine shares
// with Qt's windows is the application's own (see prepareBrowserEngine).
#include "web/BrowserEngine.h"
#include "web/engine/ResourcePages.h"

#include <QObject>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace vantreel {

namespace {

class EngineView : public QWebEngineView, public BrowserView {
public:
    explicit EngineView(QWidget *parent) : QWebEngineView(parent) {}

    QWidget *widget() override { return this; }

    void navigate(const QUrl &url) override { load(url); }

    bool goBack() override {
        if (!history()->canGoBack())
            return false;
        back();
        return true;
    }

    bool goForward() override {
        if (!history()->canGoForward())
            return false;
        forward();
        return true;
    }
};

} // namespace

class WebEngineModule : public QObject, public BrowserEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VantreelBrowserEngine_iid)
    Q_INTERFACES(vantreel::BrowserEngine)
public:
    WebEngineModule() {
        // The profile does not own its interceptor; as its child it lives as long.
        QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
        profile->setUrlRequestInterceptor(new ResourcePages(profile));
    }

    BrowserView *createView(QWidget *parent) override { return new EngineView(parent); }
};

} // namespace vantreel

#include "WebEngineModule.moc"
