#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <limits>
#include <utility>

namespace vantreel {

class Services;

// FileFailed: the resource could be had, but the file could not be created or written.
enum class DownloadOutcome { Succeeded, Failed, FileFailed, Cancelled };

// How one download ended, and for a failed one why, in words for the user: "HTTP 404 Not
// Found", "Host not found", "Connection refused", "No data for 30 s", "Redirect from https to
// http refused", "Not a supported address", "Too large (over 256 MB)", "Compressed answer too
// large", "Not a regular file but a named pipe" and the like; a file that could not be
// written, "Cannot write file NAME: No space left on device".
struct DownloadResult {
    DownloadOutcome outcome = DownloadOutcome::Failed;
    QString reason;     // empty unless the download failed
    int httpStatus = 0; // the answer's status; 0 when no HTTP answer came
    // No answer came: the host was not found, the connection was refused or timed out.
    bool offline = false;
    // The answer's headers, as received.
    QList<std::pair<QByteArray, QByteArray>> headers;

    [[nodiscard]] bool succeeded() const { return outcome == DownloadOutcome::Succeeded; }
    // The value of the answer's header of that name, letter case ignored; empty without one.
    [[nodiscard]] QByteArray header(const QByteArray &name) const;
};

// Headers a request carries besides Qt's own (If-None-Match, If-Modified-Since, ...).
using RequestHeaders = QList<std::pair<QByteArray, QByteArray>>;

inline constexpr qint64 noDownloadSizeLimit = std::numeric_limits<qint64>::max();

// Fetches the resource that url names (http:, https:, file: or qrc:) into the file fileName.
// It returns only when the download has ended; meanwhile the windows keep repainting and
// timers keep running, but user input is swallowed except for the Cancel button of the
// installed download indicator and the Esc key, which cancel it. Redirects are followed,
// never from HTTPS to HTTP. It fails for a network error, a refused connection, an HTTP
// answer other than 2xx, a 2xx answer without a body, a transfer that stalls, a body of more
// than sizeLimit bytes, a URL of another scheme, a file: URL that names no regular file
// (found before anything is read, so a named pipe never blocks) and, as FileFailed, a file
// that cannot be created or written. The body
// is written as it arrives, through a bounded buffer, to a temporary file in the target's
// folder that replaces the target only on success, so otherwise the target is left as it
// was. Never raises and never shows a message. The network manager, the stall timeout and
// the indicator are those of services; the request carries the given headers.
[[nodiscard]] DownloadResult DownloadToFile(Services &services, const QString &url,
                                            const QString &fileName, qint64 sizeLimit,
                                            const RequestHeaders &headers = {});

// The same without a size limit or headers, reduced to whether it succeeded: the form that
// callers which only ask whether the file came use.
bool DownloadToFile(Services &services, const QString &url, const QString &fileName);

} // namespace vantreel
