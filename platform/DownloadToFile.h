#pragma once

#include <QString>
#include <chrono>

namespace vantreel {

// Fetches the resource that url names (http:, https:, file: or qrc:) into the file fileName
// and returns whether that worked. It returns only when the download has ended; meanwhile the
// windows keep repainting and timers keep running, but user input is swallowed except for
// the Cancel button of the installed download indicator and the Esc key, which abort it.
// Redirects are followed, never from HTTPS to HTTP. False for a network error, a refused
// connection, an HTTP answer other than 2xx, a transfer that stalls, a cancel, a URL of
// another scheme and a file that cannot be written. The body goes to a temporary file in the
// target's folder that replaces the target only on success, so on false the target is left
// as it was. Never raises and never shows a message.
bool DownloadToFile(const QString &url, const QString &fileName);

// How long a download may receive nothing before it is abandoned; 30 s unless changed.
void setDownloadStallTimeout(std::chrono::milliseconds timeout);

} // namespace vantreel
