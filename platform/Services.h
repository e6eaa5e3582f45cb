#pragma once

#include "platform/ReportedError.h"
#include "platform/Settings.h"

#include <QDBusConnection>
#include <QPointer>
#include <chrono>
#include <concepts>
#include <memory>

class QNetworkAccessManager;

namespace vantreel {

class DesktopNotifier;
class DownloadIndicator;
class SettingsFile;

// What the windows share for the whole run: the settings and the settings file, the network manager
// and stall timeout of the downloads, the download indicator, the error report's sink and the
// desktop notifier. main makes the object before the windows and hands it to them, and each
// window reaches it through the reference it holds; a test makes one for each case. Nothing
// reaches it otherwise: the functions over these (DownloadToFile, runReported, reported,
// installDownloadIndicator, ...) take it as their first argument.
class Services {
public:
    // Reads the settings file (SettingsFile::defaultPath(), under XDG_CONFIG_HOME) now; its
    // [Addresses] override those of settings.
    explicit Services(Settings settings);
    ~Services();
    Services(const Services &) = delete;
    Services &operator=(const Services &) = delete;

    // The build's (or a test's) values with the addresses the settings file sets over them.
    [[nodiscard]] const Settings &settings() const { return buildSettings; }

    // The one settings file: the user's choices and what the program remembers between runs.
    [[nodiscard]] SettingsFile &settingsFile() const { return *file; }

    // Made with the first download, owned by this object.
    [[nodiscard]] QNetworkAccessManager &networkManager();

    // How long a download may receive nothing before it is abandoned; 30 s unless changed.
    [[nodiscard]] std::chrono::milliseconds downloadStallTimeout() const { return stallTimeout; }
    void setDownloadStallTimeout(std::chrono::milliseconds timeout) { stallTimeout = timeout; }

    // The indicator that downloads show, or nullptr when none is installed or it is gone.
    [[nodiscard]] DownloadIndicator *downloadIndicator() const;
    void setDownloadIndicator(DownloadIndicator *installed);

    // Errors go to the sink; with none, to a message box over the failed command's window.
    // An empty sink restores the box.
    void setErrorSink(ErrorSink sink) { errorSink = std::move(sink); }
    // A sink that takes the message alone.
    template <typename MessageSink>
    requires std::invocable<MessageSink &, const QString &>
    void setErrorSink(MessageSink sink) {
        setErrorSink(ErrorSink(
            [sink = std::move(sink)](const ReportedError &error) mutable { sink(error.message); }));
    }
    void reportError(const ReportedError &error) const;

    // The one desktop notifier of the run, made on first use on the session bus, so that a
    // missing notification service is reported once for every window that notifies.
    [[nodiscard]] DesktopNotifier &notifier();
    // Has the notifier use the given bus from now on (a test's private one).
    void useNotificationBus(const QDBusConnection &bus);

private:
    std::unique_ptr<SettingsFile> file;
    Settings buildSettings;
    std::unique_ptr<QNetworkAccessManager> manager;
    std::chrono::milliseconds stallTimeout{30'000};
    QPointer<DownloadIndicator> indicator;
    ErrorSink errorSink;
    std::unique_ptr<DesktopNotifier> desktopNotifier;
};

} // namespace vantreel
