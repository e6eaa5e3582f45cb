/*
 * Puts a bar and a button in one row and turns byte counts into a percentage. The indicator
 * neither starts nor stops a download itself: the code that runs one calls setProgress and listens
 * for the button's clicks.
 */
#include "platform/DownloadIndicator.h"

#include "platform/Services.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

namespace vantreel {

DownloadIndicator::DownloadIndicator(QWidget *parent)
    : QWidget(parent), progressBarWidget(new QProgressBar(this)),
      cancelButtonWidget(new QPushButton(tr("Cancel"), this)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(progressBarWidget);
    layout->addWidget(cancelButtonWidget);
    progressBarWidget->setMaximumWidth(160);
    progressBarWidget->setFormat(QStringLiteral("%p%"));
    // Clicking Cancel must not take the keyboard focus from the window's own controls.
    cancelButtonWidget->setFocusPolicy(Qt::NoFocus);
    progressBarWidget->setAccessibleName(tr("Download progress"));
    cancelButtonWidget->setAccessibleDescription(tr("Stop the download (Esc)"));
    // Starts in the busy state, as no size is known yet.
    setProgress(0, 0);
}

void DownloadIndicator::setProgress(qint64 received, qint64 total) {
    if (total < 1) {
        // An empty range makes Qt draw a busy bar, which has no percentage to print.
        progressBarWidget->setRange(0, 0);
        progressBarWidget->setTextVisible(false);
        return;
    }
    progressBarWidget->setRange(0, 100);
    progressBarWidget->setTextVisible(true);
    // Rounds down, so 999 of 1000 bytes give 99; more bytes than announced stay at 100.
    progressBarWidget->setValue(
        static_cast<int>(std::clamp<qint64>(received * 100 / total, 0, 100)));
}

DownloadIndicator *installDownloadIndicator(Services &services, QStatusBar *statusBar) {
    auto *indicator = new DownloadIndicator;
    statusBar->addPermanentWidget(indicator);
    indicator->hide();
    services.setDownloadIndicator(indicator);
    return indicator;
}

} // namespace vantreel
