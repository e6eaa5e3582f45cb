// vantreel-web: the two browser windows of Vantreel and the web engine behind them, in a
// process of their own. The main program starts it with the path of its socket
// (web/ViewerProtocol.h), and with --prepare when it starts it ahead of the first page, and
// asks it for pages; it ends when asked to, when the connection
// closes (the main program has gone) or when it cannot connect.
#include "app/ProgramIdentity.h"
#include "platform/Services.h"
#include "platform/Translation.h"
#include "web/ViewerProtocol.h"
#include "web/viewer/WebWindows.h"

#include <QApplication>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <cstdio>

namespace {

constexpr int connectMs = 5000;

} // namespace

int main(int argc, char **argv) {
    // The engine draws through an OpenGL context shared with Qt's windows, which the
    // application makes at its start when asked to.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Qt 6.4's engine reports its GL set-up and switches on every start, twenty lines on the
    // trader's terminal; QT_LOGGING_RULES still turns the report on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    QApplication app(argc, argv);
    vantreel::setProgramIdentity();
    // The main program's language: both take the desktop's.
    vantreel::installTranslation(app);
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList arguments = QApplication::arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--socket"));
    if (option < 0 || option + 1 >= arguments.size()) {
        std::fprintf(stderr, "vantreel-web is started by vantreel: vantreel-web --socket PATH\n");
        return 2;
    }
    QLocalSocket socket;
    socket.connectToServer(arguments[option + 1]);
    if (!socket.waitForConnected(connectMs) ||
        !vantreel::peerIsSameUser(socket.socketDescriptor())) {
        std::fprintf(stderr, "vantreel-web: cannot reach vantreel at %s: %s\n",
                     qPrintable(arguments[option + 1]), qPrintable(socket.errorString()));
        return 1;
    }

    // The errors of Back and Forward are shown over their window, as the main program shows
    // its own.
    vantreel::Services services(vantreel::Settings{});
    vantreel::WebWindows windows(services);
    QObject::connect(&socket, &QLocalSocket::disconnected, &app, &QCoreApplication::quit);
    QObject::connect(&windows, &vantreel::WebWindows::quitRequested, &socket, [&socket] {
        socket.write(
            vantreel::encodeMessage(vantreel::ViewerMessage(vantreel::ViewerMessage::Kind::Quit)));
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, &windows, [&] {
        while (socket.canReadLine()) {
            const QByteArray line = socket.readLine();
            const std::optional<vantreel::ViewerMessage> request = vantreel::decodeMessage(line);
            if (request && request->kind == vantreel::ViewerMessage::Kind::Close) {
                socket.write(vantreel::encodeMessage(windows.closedReply()));
                socket.flush();
                QCoreApplication::quit();
                return;
            }
            const vantreel::ViewerMessage reply =
                request ? windows.carryOut(*request)
                        : vantreel::ViewerMessage(
                              vantreel::ViewerMessage::Kind::Failed, {}, {},
                              QCoreApplication::translate("vantreel", "not a request: %1")
                                  .arg(QString::fromUtf8(line.trimmed())));
            socket.write(vantreel::encodeMessage(reply));
        }
    });
    // Started ahead of the first page: what that page would wait for is made now.
    if (arguments.contains(QStringLiteral("--prepare")))
        windows.prepare();
    return QApplication::exec();
}
