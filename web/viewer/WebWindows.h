#pragma once

#include "web/ViewerProtocol.h"
#include "web/viewer/TForm4.h"
#include "web/viewer/TForm5.h"

#include <QObject>
#include <memory>

namespace vantreel {

class Services;

// The two browser windows of vantreel-web, "Chart" (Form4) and "US Economic events" (Form5),
// made hidden with empty browsers and kept to the end; closing one only hides it. Each opens
// where the settings file says it was left (the main program writes that file). They carry out
// the main program's requests.
class WebWindows : public QObject {
    Q_OBJECT
public:
    // The windows' places come from the settings file of services, and the errors of Back
    // and Forward go to its error report; services must outlive the windows.
    explicit WebWindows(const Services &services);
    ~WebWindows() override;
    WebWindows(const WebWindows &) = delete;
    WebWindows &operator=(const WebWindows &) = delete;

    // Carries out a show: the navigation is asked for first, so a hidden window starts
    // loading while still hidden; then the window is shown and brought to the front. The
    // page loads in the background. Returns the reply: shown, or failed with the reason.
    [[nodiscard]] ViewerMessage carryOut(const ViewerMessage &request);

    // Makes both browsers' engine views ahead of their first page.
    void prepare();

    // The reply to close: each window's place as it is now.
    [[nodiscard]] ViewerMessage closedReply() const;

    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;

private:
    [[nodiscard]] QWidget *window(const QString &name) const;

signals:
    // Ctrl+Q in either window: the whole program is to end.
    void quitRequested();
};

} // namespace vantreel
