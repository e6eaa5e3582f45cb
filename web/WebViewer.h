#pragma once

#include <QByteArrayList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace vantreel {

class Services;

// The main program's side of vantreel-web, the process of its own that holds the two browser
// windows ("Chart", Form4, and "US Economic events", Form5) and the web engine, so that this
// program neither loads the engine nor makes its OpenGL context, and an engine fault ends only
// that process. vantreel-web is started with the first page asked for (or earlier by warm())
// and then kept; it connects back over a local socket of this process (ViewerProtocol.h).
//
// Nothing here waits: a page is asked for and the call returns; the reply comes later. When
// vantreel-web cannot be started, ends, or leaves a request unanswered for answerTimeout, it
// is stopped, the failure is reported over the report window as "The web page viewer cannot be
// started: <reason>", and the next request starts it again. One that ends while no request
// waits is only started again. The destructor ends vantreel-web. The failures, and those that
// vantreel-web replies with, go to the error report of the services given.
class WebViewer : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds answerTimeout{5000};

    // program: the vantreel-web to start (defaultProgram() in the program itself). services
    // must outlive the object.
    WebViewer(const Services &services, QString program, QObject *parent = nullptr);
    ~WebViewer() override;
    WebViewer(const WebViewer &) = delete;
    WebViewer &operator=(const WebViewer &) = delete;

    // The vantreel-web of this program: where the package installs it beside the program,
    // else the one the build made.
    [[nodiscard]] static QString defaultProgram();

    // The window over which failures are reported (the main window).
    void setReportWindow(QWidget *window) { reportWindow = window; }

    // Asks vantreel-web to show address in window ("Form4" or "Form5") and bring the window
    // to the front; starts it first when it does not run. Returns at once.
    void show(const QString &window, const QString &address);
    // Starts vantreel-web, its windows hidden, when it does not run, so that the first show
    // finds it ready.
    void warm();

    // Ends vantreel-web, waiting for it a moment, and gives the places of its windows (by
    // their names) as it left them; none when it did not say. The next show starts it again.
    [[nodiscard]] QMap<QString, QRect> close();

    // The running vantreel-web's process id, 0 when none runs.
    [[nodiscard]] qint64 processId() const;
    // Whether a running vantreel-web has connected.
    [[nodiscard]] bool isConnected() const { return connection != nullptr; }

signals:
    // vantreel-web has answered a show.
    void answered();
    // A failure was reported (after the report has been shown).
    void failed(const QString &message);
    // Ctrl+Q was pressed in one of vantreel-web's windows.
    void quitRequested();

private:
    // Listens on this process's socket and starts vantreel-web, ahead of the first page or for
    // it; the reason when it cannot.
    [[nodiscard]] QString start(bool ahead);
    void acceptConnection();
    void readReplies();
    void send(const QByteArray &message);
    // Kills vantreel-web, if it still runs, and forgets every request.
    void stop();
    // stop(), and reports reason when a request was waiting.
    void fail(const QString &reason);

    const Services &services;
    QString program;
    QPointer<QWidget> reportWindow;
    QLocalServer server;
    QPointer<QProcess> process;
    QPointer<QLocalSocket> connection;
    QByteArrayList unsent;  // messages waiting for the connection
    int awaitedReplies = 0; // shows sent or queued and not yet answered
    QTimer deadline;        // runs while a request waits
};

} // namespace vantreel
