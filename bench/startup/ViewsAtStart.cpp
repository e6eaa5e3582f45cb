// The bare window with two web engine views created before it shows, hidden
// and with no page, as two browser windows that made their views at start
// would: what start-up pays when the engine is linked and set up at once.
#include <QApplication>
#include <QWebEngineView>
#include <QWidget>

int main(int argc, char **argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView chart;
    QWebEngineView events;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window with two views"));
    window.resize(758, 452);
    window.show();
    return QApplication::exec();
}
