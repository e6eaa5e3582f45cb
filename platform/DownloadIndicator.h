#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vantreel {

class Services;

// Shows that a download runs: a progress bar (percentage when the size is known, busy
// otherwise) and a "Cancel" button. DownloadToFile shows it for the time of a download.
class DownloadIndicator : public QWidget {
    Q_OBJECT

public:
    explicit DownloadIndicator(QWidget *parent = nullptr);

    // Received and total bytes so far; a total below 1 means the size is not known.
    void setProgress(qint64 received, qint64 total);

    [[nodiscard]] QProgressBar *progressBar() const { return progressBarWidget; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButtonWidget; }

private:
    QProgressBar *progressBarWidget;
    QPushButton *cancelButtonWidget;
};

// Puts a hidden indicator into statusBar as a permanent widget and makes it the one that
// the downloads of services show; the status bar's message is left alone. Returns the
// indicator, which the status bar owns.
DownloadIndicator *installDownloadIndicator(Services &services, QStatusBar *statusBar);

} // namespace vantreel
