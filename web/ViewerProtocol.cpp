/*
 * Turns messages into single lines of text and back, and supplies the two checks that keep the
 * local socket to one user: where it may lie and who is at the other end. Encoding and decoding
 * have to change together, since blanks part the fields and a newline ends the message. An
 * unreadable line gives no message, while an unfit socket folder throws.
 */
#include "web/ViewerProtocol.h"

#include "common/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace vantreel {

QByteArray encodeMessage(const ViewerMessage &message) {
    switch (message.kind) {
    case ViewerMessage::Kind::Show:
        return "show " + message.window.toUtf8() + ' ' + message.address.toEncoded() + '\n';
    case ViewerMessage::Kind::Close:
        return "close\n";
    case ViewerMessage::Kind::Shown:
        return "shown\n";
    case ViewerMessage::Kind::Failed: {
        QString text = message.text;
        // A newline inside the text would end the message early, and the rest would be read as a
        // line of its own.
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return "failed " + text.toUtf8() + '\n';
    }
    case ViewerMessage::Kind::Closed: {
        QByteArray line = "closed";
        for (auto place = message.places.begin(); place != message.places.end(); ++place)
            line += ' ' + place.key().toUtf8() + '=' + QByteArray::number(place.value().x()) + ',' +
                    QByteArray::number(place.value().y()) + ',' +
                    QByteArray::number(place.value().width()) + ',' +
                    QByteArray::number(place.value().height());
        return line + '\n';
    }
    case ViewerMessage::Kind::Quit:
        return "quit\n";
    }
    return {};
}

std::optional<ViewerMessage> decodeMessage(const QByteArray &line) {
    const QByteArray text = line.endsWith('\n') ? line.chopped(1) : line;
    const QByteArray word = text.left(text.indexOf(' '));
    // Skips the blank as well: "failed no page" gives the word "failed" and the rest "no page".
    const QByteArray rest = text.mid(word.size() + 1);
    using Kind = ViewerMessage::Kind;
    if (word == "show") {
        const qsizetype blank = rest.indexOf(' ');
        // Refuses a missing address (-1) and an empty window name (0) alike.
        if (blank <= 0)
            return std::nullopt;
        const QUrl address = QUrl::fromEncoded(rest.mid(blank + 1), QUrl::StrictMode);
        if (!address.isValid() || address.isRelative())
            return std::nullopt;
        return ViewerMessage(Kind::Show, QString::fromUtf8(rest.left(blank)), address);
    }
    if (word == "failed" && text.size() > word.size())
        return ViewerMessage(Kind::Failed, {}, {}, QString::fromUtf8(rest));
    if (word == "closed") {
        ViewerMessage closed(Kind::Closed);
        for (const QByteArray &field : rest.split(' ')) {
            const qsizetype equals = field.indexOf('=');
            const QList<QByteArray> numbers = field.mid(equals + 1).split(',');
            // A malformed field is passed over and the other windows' places are kept.
            // "Form4=10,20,300,200" has its equals sign at 5 and four numbers after it, so it is
            // taken.
            if (equals <= 0 || numbers.size() != 4)
                continue;
            // toInt() gives 0 for text that is no number, so only these flags tell that from a
            // real 0.
            bool ok[4] = {};
            const QRect place(numbers[0].toInt(&ok[0]), numbers[1].toInt(&ok[1]),
                              numbers[2].toInt(&ok[2]), numbers[3].toInt(&ok[3]));
            if (ok[0] && ok[1] && ok[2] && ok[3])
                closed.places.insert(QString::fromUtf8(field.left(equals)), place);
        }
        return closed;
    }
    if (text == "close")
        return ViewerMessage(Kind::Close);
    if (text == "shown")
        return ViewerMessage(Kind::Shown);
    if (text == "quit")
        return ViewerMessage(Kind::Quit);
    return std::nullopt;
}

QString viewerSocketPath(qint64 mainProcess) {
    // Qt makes the folder when it is missing, and corrects its permissions when they are
    // wider; what it leaves wrong is refused here.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QFileInfo info(folder);
    // Qt reports the owner's rights and the current user's separately, and a 0700 folder of one's
    // own shows both sets, so the exact comparison below needs all six flags.
    constexpr QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    if (folder.isEmpty() || !info.isDir() || info.ownerId() != geteuid() ||
        info.permissions() != ownerOnly)
        throw Error(
            QCoreApplication::translate(
                "vantreel", "the runtime folder %1 is not this user's own, closed to others")
                .arg(QDir::toNativeSeparators(folder))
                .toStdString());
    // User 1000 and process 4321 give "vantreel-web-1000-4321".
    return QDir(folder).filePath(
        QStringLiteral("vantreel-web-%1-%2").arg(geteuid()).arg(mainProcess));
}

bool peerIsSameUser(qintptr socketDescriptor) {
#ifdef SO_PEERCRED
    ucred peer{};
    socklen_t size = sizeof peer;
    // When the system gives no answer, the peer counts as another user.
    if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == geteuid();
#else
    (void)socketDescriptor;
    return true;
#endif
}

} // namespace vantreel
