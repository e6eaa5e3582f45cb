#include "platform/Services.h"

#include "platform/DesktopNotifier.h"
#include "platform/DownloadIndicator.h"
#include "platform/SettingsFile.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>

namespace vantreel {

namespace {

// Parented to the failed command's window, so that the box stacks over that window and
// raises no other.
void showMessageBox(const ReportedError &error) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), error.message,
                    QMessageBox::Ok, error.window);
    box.setInformativeText(error.details);
    // Messages quote what came from outside ("…root element is <html>."), which the box
    // would take for markup; its text format reaches only the first of its labels.
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

Services::Services(Settings settings)
    : file(std::make_unique<SettingsFile>()), buildSettings(file->overBuild(std::move(settings))) {}

Services::~Services() = default;

QNetworkAccessManager &Services::networkManager() {
    // The manager belongs to the thread that makes the first call, and must be used from there.
    if (!manager)
        manager = std::make_unique<QNetworkAccessManager>();
    return *manager;
}

DesktopNotifier &Services::notifier() {
    if (!desktopNotifier)
        desktopNotifier = std::make_unique<DesktopNotifier>();
    return *desktopNotifier;
}

void Services::useNotificationBus(const QDBusConnection &bus) {
    notifier().setBus(bus);
}

DownloadIndicator *Services::downloadIndicator() const {
    return indicator;
}

void Services::setDownloadIndicator(DownloadIndicator *installed) {
    indicator = installed;
}

void Services::reportError(const ReportedError &error) const {
    if (errorSink)
        errorSink(error);
    else
        showMessageBox(error);
}

} // namespace vantreel
