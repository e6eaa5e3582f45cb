#include "web/TWebBrowser.h"

#include "common/Errors.h"
#include "platform/Services.h"
#include "web/BrowserEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QUrl>
#include <QVBoxLayout>

namespace vantreel {

namespace {

// Where the engine module is: beside an installed program first, else where
// the build put it.
QString engineModuleFile() {
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral(VANTREEL_WEB_ENGINE_INSTALLED));
    if (QFileInfo::exists(installed))
        return installed;
    return QStringLiteral(VANTREEL_WEB_ENGINE_BUILT);
}

// Loaded once, on the first page any browser opens, and kept by the services to the end.
BrowserEngine &browserEngine(Services &services) {
    BrowserEngine *engine = services.browserEngine();
    if (engine == nullptr) {
        // Without the shared context the engine crashes on its first view: its
        // start-up log reads the format of the context it expects.
        if (QOpenGLContext::globalShareContext() == nullptr)
            throw Error(QCoreApplication::translate(
                            "vantreel", "The web page viewer cannot be started: the program was "
                                        "started without a shared OpenGL context.")
                            .toStdString());
        QPluginLoader loader(engineModuleFile());
        engine = qobject_cast<BrowserEngine *>(loader.instance());
        if (engine == nullptr)
            throw Error(
                QCoreApplication::translate("vantreel", "The web page viewer cannot be started: %1")
                    .arg(loader.errorString())
                    .toStdString());
        services.setBrowserEngine(engine);
    }
    return *engine;
}

} // namespace

// Qt requires this attribute to be set before the application object is constructed; browserEngine
// throws if the shared context is absent.
void prepareBrowserEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

TWebBrowser::TWebBrowser(Services &shared, QWidget *parent) : QWidget(parent), services(shared) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The view is stored last, so if loading the engine throws, it stays null and the next Navigate
// tries again.
BrowserView &TWebBrowser::ensureView() {
    if (view == nullptr) {
        BrowserView *created = browserEngine(services).createView(this);
        layout()->addWidget(created->widget());
        view = created;
    }
    return *view;
}

void TWebBrowser::Navigate(const QString &address) {
    ensureView().navigate(QUrl(address));
}

void TWebBrowser::GoBack() {
    if (view == nullptr || !view->goBack())
        throw Error(tr("There is no earlier page to go back to.").toStdString());
}

void TWebBrowser::GoForward() {
    if (view == nullptr || !view->goForward())
        throw Error(tr("There is no later page to go forward to.").toStdString());
}

// The window owns the returned browser through Qt parenting; callers must not delete it.
TWebBrowser *newWindowBrowser(Services &services, QWidget *window, const QString &accessibleName) {
    auto *browser = new TWebBrowser(services, window);
    browser->setObjectName(QStringLiteral("WebBrowser1"));
    browser->setAccessibleName(accessibleName);
    return browser;
}

} // namespace vantreel
