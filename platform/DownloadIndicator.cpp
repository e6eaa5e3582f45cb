#include "platform/DownloadIndicator.h"

#include "platform/Services.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

namespace vantreel {

DownloadIndicator::DownloadIndicator(QWidget *parent)
    : QWidget(parent), progressBar_(new QProgressBar(this)),
      cancelButton_(new QPushButton(QStringLiteral("Cancel"), this)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(progressBar_);
    layout->addWidget(cancelButton_);
    progressBar_->setMaximumWidth(160);
    progressBar_->setFormat(QStringLiteral("%p%"));
    // Clicking Cancel must not take the keyboard focus from the window's own controls.
    cancelButton_->setFocusPolicy(Qt::NoFocus);
    progressBar_->setAccessibleName(QStringLiteral("Download progress"));
    cancelButton_->setAccessibleDescription(QStringLiteral("Stop the download (Esc)"));
    setProgress(0, 0);
}

void DownloadIndicator::setProgress(qint64 received, qint64 total) {
    if (total < 1) {
        progressBar_->setRange(0, 0);
        progressBar_->setTextVisible(false);
        return;
    }
    progressBar_->setRange(0, 100);
    progressBar_->setTextVisible(true);
    progressBar_->setValue(static_cast<int>(std::clamp<qint64>(received * 100 / total, 0, 100)));
}

DownloadIndicator *installDownloadIndicator(QStatusBar *statusBar) {
    auto *indicator = new DownloadIndicator;
    statusBar->addPermanentWidget(indicator);
    indicator->hide();
    Services::current().setDownloadIndicator(indicator);
    return indicator;
}

} // namespace vantreel
