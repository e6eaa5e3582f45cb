#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace vantreel {

// Whether url is an absolute web or mail link: http or https with a host, or mailto with an
// address (the scheme in any letter case). Blanks and quotes in the rest do not matter.
[[nodiscard]] bool isWebLink(const QString &url);

// A link as it goes to the browser.
struct BrowserLink {
    // The link trimmed of blanks, tabs, line breaks and no-break spaces at either end and
    // written fully encoded, so that no blank, quote or line break of it reaches the browser
    // raw; a mail link keeps at most its subject. Empty when the trimmed text is no web link.
    QString address;
    // The fields of a mail link that were left out (attach, cc, bcc, body...), as named.
    QStringList droppedFields;
};

// The link that text names, as the browser is given it.
[[nodiscard]] BrowserLink browserLinkOf(const QString &text);

// Opens url's browserLinkOf with the desktop's launcher xdg-open, found on the PATH, which
// hands it to the program the desktop associates with it (the default browser for web links).
// The address goes over as exactly one argument, never through a shell. False, with nothing
// started, when url is no web link (a local file, a path or another program's scheme would
// start whatever the desktop associates with it) or no launcher is found; otherwise true once
// the launcher has been started. The launcher is not waited for: when it later ends with a
// failure (no browser it could start), failed runs on the event loop, while context lives.
bool OpenInBrowser(const QString &url, QObject *context = nullptr,
                   std::function<void()> failed = {});

} // namespace vantreel
