#pragma once

#include "platform/SettingsFile.h"

#include <QByteArray>
#include <QMap>
#include <QRect>
#include <QString>
#include <QUrl>
#include <optional>

namespace vantreel {

// What the main program and vantreel-web, the process that holds the two browser windows, say
// to each other over a local socket: one line per message, in UTF-8. The main program asks
//     show WINDOW ADDRESS    show the address (encoded, so it holds no blank) in the window
//                            (Form4 or Form5) and bring that window to the front
//     close                  end vantreel-web
// and vantreel-web replies to each show with
//     shown                  the window has the address and is shown
//     failed TEXT            it could not be done, TEXT says why
// and to close, before it ends, with its windows' places (left,top,width,height), for the
// main program, the settings file's one writer, to remember
//     closed Form4=L,T,W,H Form5=L,T,W,H
// or, when Ctrl+Q is pressed in one of its windows, asks the main program
//     quit                   end the program, as Ctrl+Q in the main window does.
struct ViewerMessage {
    enum class Kind { Show, Close, Shown, Failed, Closed, Quit };

    explicit ViewerMessage(Kind messageKind, QString windowName = {}, QUrl shownAddress = {},
                           QString reason = {})
        : kind(messageKind), window(std::move(windowName)), address(std::move(shownAddress)),
          text(std::move(reason)) {}

    Kind kind;
    QString window;              // Show: the window's name
    QUrl address;                // Show
    QString text;                // Failed
    QMap<QString, QRect> places; // Closed: each window's place, by its name
};

// The settings file's place of each browser window, which vantreel-web opens it at.
struct BrowserWindowPlace {
    const char *window;
    RectSetting place;
};
inline constexpr BrowserWindowPlace browserWindowPlaces[] = {
    {"Form4", {"Windows/Form4"}},
    {"Form5", {"Windows/Form5"}},
};

// The message as one line, its newline included.
[[nodiscard]] QByteArray encodeMessage(const ViewerMessage &message);
// The message of one line (with or without its newline); none for a line that is not one.
[[nodiscard]] std::optional<ViewerMessage> decodeMessage(const QByteArray &line);

// The socket of the main program with process id mainProcess: in the user's runtime folder,
// named after the user and that process, so that neither another user nor another main
// program on the machine reaches it. Throws vantreel::Error when the folder is not the
// user's own, closed to everyone else (0700).
[[nodiscard]] QString viewerSocketPath(qint64 mainProcess);

// Whether the process at the other end of a connected local socket runs as this process's
// user. Where the system cannot tell (no SO_PEERCRED), the runtime folder's 0700 alone keeps
// other users out, and this is true.
[[nodiscard]] bool peerIsSameUser(qintptr socketDescriptor);

} // namespace vantreel
