/*
 * Keeps what the last load of a feed held in a text file of its own, one item per line: a kind, a
 * blank and a value. writeKnownEntries puts the whole file together in memory and readKnownEntries
 * takes it apart again by kind. Both find the file through knownEntriesPath, so the address must
 * be spelled the same each time. rowLine and rowOf are each other's inverse, and a change to one
 * needs the same change in the other.
 */
#include "app/KnownEntries.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace vantreel {

namespace {

constexpr char header[] = "Vantreel known entries 1";

// A key on one line: line breaks become blanks.
QByteArray oneLine(std::string_view text) {
    QByteArray line(text.data(), static_cast<qsizetype>(text.size()));
    line.replace('\r', ' ');
    line.replace('\n', ' ');
    return line;
}

// The texts of a row, percent-encoded so that they stay on one line between blanks.
QByteArray rowLine(const ListRow &row) {
    QByteArray line = "headline";
    for (std::size_t cell = 0; cell <= row.subItems.size(); ++cell) {
        const std::string &text = cell == 0 ? row.caption : row.subItems[cell - 1];
        // The caption "Rate cut" with the subitems "" and "x" gives "headline Rate%20cut % x". A
        // text that is itself a percent sign becomes "%25", so a lone "%" can only mean an empty
        // one.
        line += ' ' + QByteArray::fromStdString(text).toPercentEncoding();
        if (line.endsWith(' '))
            line += '%'; // an empty text keeps its place
    }
    return line;
}

ListRow rowOf(const QByteArray &value) {
    ListRow row;
    const QList<QByteArray> cells = value.split(' ');
    for (qsizetype cell = 0; cell < cells.size(); ++cell) {
        const std::string text = cells[cell] == "%"
                                     ? std::string()
                                     : QByteArray::fromPercentEncoding(cells[cell]).toStdString();
        if (cell == 0)
            row.caption = text;
        else
            row.subItems.push_back(text);
    }
    return row;
}

} // namespace

QString knownEntriesPath(const QString &url) {
    // The hash gives 40 hex digits whatever the address holds, so slashes or great length cannot
    // spoil the file name.
    const QByteArray name =
        QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("feeds/") + QString::fromLatin1(name) + QStringLiteral(".txt"));
}

KnownEntries readKnownEntries(const QString &url) {
    KnownEntries entries;
    QFile file(knownEntriesPath(url));
    // Any other first line counts as no file at all, and found stays false.
    if (!file.open(QIODevice::ReadOnly) || file.readLine().trimmed() != header)
        return entries;
    entries.found = true;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // An empty key leaves just its kind once the line is trimmed, and is read back as an empty
        // value.
        const qsizetype space = line.indexOf(' ');
        const QByteArray kind = space < 0 ? line : line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        if (kind == "etag")
            entries.etag = value;
        else if (kind == "last-modified")
            entries.lastModified = value;
        else if (kind == "known" || kind == "new") {
            // A new key goes into both keys and fresh, so keys has the whole load in its order.
            entries.keys.push_back(value.toStdString());
            if (kind == "new")
                entries.fresh.insert(value.toStdString());
        } else if (kind == "headline") {
            entries.headlines.push_back(rowOf(value));
        }
    }
    return entries;
}

bool writeKnownEntries(const QString &url, const KnownEntries &entries) {
    const QString path = knownEntriesPath(url);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The reader has no branch for the url line and passes over it, as over any unknown kind.
    QByteArray text = QByteArray(header) + "\nurl " + oneLine(url.toStdString()) + '\n';
    if (!entries.etag.isEmpty())
        text += "etag " + oneLine(entries.etag.toStdString()) + '\n';
    if (!entries.lastModified.isEmpty())
        text += "last-modified " + oneLine(entries.lastModified.toStdString()) + '\n';
    // The loop runs over keys, so a key held in fresh alone is not written.
    for (const std::string &key : entries.keys)
        text += (entries.fresh.contains(key) ? "new " : "known ") + oneLine(key) + '\n';
    for (const ListRow &row : entries.headlines)
        text += rowLine(row) + '\n';
    file.write(text);
    // A failed write also makes commit return false, and the previous file then stays as it was.
    return file.commit();
}

} // namespace vantreel
