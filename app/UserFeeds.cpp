/*
 * Reads and writes the user's feed list as settings records, and turns a typed address into its
 * stored form and checks it. Typed text goes through feedAddress first, because feedAddressProblem
 * refuses a bare path that has no scheme.
 */
#include "app/UserFeeds.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace vantreel {

namespace {

constexpr RecordListSetting feedsSetting{"Feeds"};

QString text(const char *source) {
    return QCoreApplication::translate("vantreel", source);
}

} // namespace

std::vector<FeedSubscription> userFeeds(const SettingsFile &file) {
    std::vector<FeedSubscription> feeds;
    for (const SettingsRecord &record : file.value(feedsSetting)) {
        const QString address = record.value(QStringLiteral("address")).trimmed();
        if (address.isEmpty())
            continue; // a record a person left half-written
        QString name = record.value(QStringLiteral("name")).trimmed();
        // The address stands in for a blank name, and saving this list again stores it as the
        // name.
        if (name.isEmpty())
            name = address;
        feeds.push_back({name.toStdString(), address.toStdString()});
    }
    return feeds;
}

// Entries are written as given; one with a blank address is skipped by userFeeds on the next read.
void setUserFeeds(SettingsFile &file, const std::vector<FeedSubscription> &feeds) {
    QList<SettingsRecord> records;
    for (const FeedSubscription &feed : feeds)
        records.append({{QStringLiteral("name"), QString::fromStdString(feed.name)},
                        {QStringLiteral("address"), QString::fromStdString(feed.address)}});
    file.setValue(feedsSetting, records);
}

QString feedAddress(const QString &typed) {
    const QString address = typed.trimmed();
    if (QDir::isAbsolutePath(address) && !address.contains(u':'))
        return QUrl::fromLocalFile(address).toString();
    return address;
}

QString feedAddressProblem(const QString &address) {
    if (address.isEmpty())
        return text(QT_TRANSLATE_NOOP("vantreel", "Enter the feed's address."));
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
        return {};
    // A bare file: has an empty path and falls through to the message.
    if (url.isValid() && scheme == u"file" && url.isLocalFile() && !url.path().isEmpty())
        return {};
    return text(QT_TRANSLATE_NOOP("vantreel", "A feed's address is an http or https address "
                                              "or a local file: %1"))
        .arg(address);
}

} // namespace vantreel
