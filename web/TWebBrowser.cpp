#include "web/TWebBrowser.h"

#include "common/Errors.h"
#include "web/BrowserEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>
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

// Loading the engine after the application exists draws two warnings from Qt:
// the engine's, that it is set up late, and Qt's, that the shared OpenGL
// context's attribute is set late. Both guard windows that used OpenGL before,
// and none has. While the module loads, exactly these two are dropped.
class LateEngineWarnings {
public:
    LateEngineWarnings() : previousHandler(qInstallMessageHandler(&filter)) {
        forwardTo = previousHandler;
    }
    ~LateEngineWarnings() { qInstallMessageHandler(previousHandler); }
    LateEngineWarnings(const LateEngineWarnings &) = delete;
    LateEngineWarnings &operator=(const LateEngineWarnings &) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &message) {
        static const QStringList dropped{
            QStringLiteral("Qt WebEngine seems to be initialized from a plugin."),
            QStringLiteral("Attribute Qt::AA_ShareOpenGLContexts must be set before"),
        };
        for (const QString &start : dropped)
            if (message.startsWith(start))
                return;
        // Null only for a message from another thread in the instant of installing.
        if (forwardTo != nullptr)
            forwardTo(type, context, message);
    }

    static inline QtMessageHandler forwardTo = nullptr;
    QtMessageHandler previousHandler;
};

// Loaded once, on the first page any browser opens, and kept to the end.
BrowserEngine &browserEngine() {
    static BrowserEngine *engine = nullptr;
    if (engine == nullptr) {
        QPluginLoader loader(engineModuleFile());
        {
            const LateEngineWarnings quiet;
            engine = qobject_cast<BrowserEngine *>(loader.instance());
        }
        if (engine == nullptr)
            throw Error("The web page viewer cannot be started: " +
                        loader.errorString().toStdString());
    }
    return *engine;
}

} // namespace

TWebBrowser::TWebBrowser(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

BrowserView &TWebBrowser::ensureView() {
    if (view == nullptr) {
        BrowserView *created = browserEngine().createView(this);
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
        throw Error("There is no earlier page to go back to.");
}

void TWebBrowser::GoForward() {
    if (view == nullptr || !view->goForward())
        throw Error("There is no later page to go forward to.");
}

} // namespace vantreel
