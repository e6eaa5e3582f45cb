/*
 * Keeps the settings in one map, filled from an INI file at construction and written back whole
 * when a setting changes. The value() overloads turn map entries into typed results and cope with
 * missing or malformed ones. Single settings change through store(), record lists through their
 * own setValue(). A file that could not be read sets unread, which holds back writing until the
 * user changes a setting, so merely remembered values do not overwrite it.
 */
#include "platform/SettingsFile.h"

#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

namespace vantreel {

namespace {

QString keyOf(const char *key) {
    return QString::fromUtf8(key);
}

// The fields of Settings that the [Addresses] section may set, by their names there.
struct AddressField {
    const char *name;
    // A pointer to the member, so that overBuild() can set any of these fields in one loop.
    QString Settings::*field;
};
// The names are also the keys in the file, so renaming one here makes an address already stored
// under the old name go unnoticed.
constexpr AddressField addressFields[] = {
    {"newsHost", &Settings::newsHost},
    {"homeHost", &Settings::homeHost},
    {"calendarHost", &Settings::calendarHost},
    {"portalHost", &Settings::portalHost},
    {"globalCalendarHost", &Settings::globalCalendarHost},
    {"forexFactoryHost", &Settings::forexFactoryHost},
    {"bizNewsHost", &Settings::bizNewsHost},
    {"chartHost", &Settings::chartHost},
    {"ratesHost", &Settings::ratesHost},
    {"weeklyCalendarUrl", &Settings::weeklyCalendarUrl},
};

// Whether every line is blank, a comment, a [section] or a key=value (with its
// continuation lines); QSettings lets a stray line pass when a key stands before it.
bool isIniText(const QString &text) {
    bool continued = false;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        // A line after one ending in a backslash passes whatever it holds: after "list=a, \" a
        // bare "b" is accepted. The flag is worked out anew for each line, so continuations can
        // follow one another.
        const bool continuation = continued;
        continued = trimmed.endsWith(u'\\');
        if (continuation || trimmed.isEmpty() || trimmed.startsWith(u';') ||
            trimmed.startsWith(u'#') || trimmed.contains(u'='))
            continue;
        if (!(trimmed.startsWith(u'[') && trimmed.endsWith(u']')))
            return false;
    }
    return true;
}

} // namespace

SettingsFile::SettingsFile(QString path, QObject *parent)
    : QObject(parent), filePath(std::move(path)) {
    // Trouble found here is only kept in problemText, not signalled, since nobody can be connected
    // to the object yet.
    read();
}

SettingsFile::~SettingsFile() = default;

QString SettingsFile::defaultPath() {
    // QStandardPaths follows XDG_CONFIG_HOME, so a test's own folder replaces the user's.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Vantreel/Vantreel.conf"));
}

void SettingsFile::read() {
    const QFileInfo info(filePath);
    // A missing file is no problem: the map stays empty, the fallbacks serve, and the first write
    // makes the file.
    if (!info.exists())
        return;
    QFile probe(filePath);
    if (!info.isFile() || !probe.open(QIODevice::ReadOnly)) {
        unread = true;
        problemText = tr("The settings file %1 cannot be read; the defaults are used.")
                          .arg(QDir::toNativeSeparators(filePath));
        return;
    }
    // QSettings takes what it can of any bytes; a text file is the least an INI file is.
    const QByteArray content = probe.readAll();
    probe.close();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(content);
    // Null bytes are looked for separately because they are valid UTF-8 and cause no decoding
    // error.
    const bool isText = !utf8.hasError() && !content.contains('\0') && isIniText(text);
    QSettings file(filePath, QSettings::IniFormat);
    if (!isText || file.status() != QSettings::NoError) {
        unread = true;
        problemText = tr("The settings file %1 is not an INI file; the defaults are used.")
                          .arg(QDir::toNativeSeparators(filePath));
        return;
    }
    // A key in a section arrives with the section before it: newsHost under [Addresses] becomes
    // "Addresses/newsHost", the form that overBuild() looks up.
    for (const QString &key : file.allKeys())
        values.insert(key, file.value(key));
}

int SettingsFile::value(const IntSetting &setting) const {
    const QVariant stored = values.value(keyOf(setting.key));
    bool isNumber = false;
    // Read as a wide number first, so that a huge one clamps rather than reading as none.
    const qlonglong number = stored.toString().trimmed().toLongLong(&isNumber);
    // A missing key ends here too, as its invalid QVariant gives an empty text.
    if (!isNumber)
        return setting.fallback;
    // With a range of 1 to 100, a stored 5000000000 gives 100, though it would not fit an int.
    return static_cast<int>(std::clamp<qlonglong>(number, setting.minimum, setting.maximum));
}

bool SettingsFile::value(const BoolSetting &setting) const {
    const QString stored = values.value(keyOf(setting.key)).toString().trimmed().toLower();
    if (stored == u"true" || stored == u"1" || stored == u"yes" || stored == u"on")
        return true;
    if (stored == u"false" || stored == u"0" || stored == u"no" || stored == u"off")
        return false;
    // Reached for a missing key and for any word not listed above.
    return setting.fallback;
}

QString SettingsFile::value(const TextSetting &setting) const {
    const auto found = values.constFind(keyOf(setting.key));
    // Only a missing key gets the fallback; a text stored as empty stays empty.
    if (found == values.constEnd())
        return QString::fromUtf8(setting.fallback);
    return found->toString();
}

QStringList SettingsFile::value(const TextListSetting &setting) const {
    const QVariant stored = values.value(keyOf(setting.key));
    // An empty list is stored as an empty text (see setValue).
    if (stored.typeId() == QMetaType::QString && stored.toString().isEmpty())
        return {};
    return stored.toStringList();
}

QRect SettingsFile::value(const RectSetting &setting) const {
    const QVariant stored = values.value(keyOf(setting.key));
    // Only a real QRect counts, as QSettings restores it from its own notation; other text gives a
    // null rectangle, which placeAsRemembered() ignores.
    if (stored.typeId() != QMetaType::QRect)
        return {};
    return stored.toRect();
}

QList<SettingsRecord> SettingsFile::value(const RecordListSetting &setting) const {
    const QString group = keyOf(setting.group) + u'/';
    // The array's entries are numbered from 1; a hand-edited file may skip or reorder them,
    // so they are gathered by number, not counted up to its size.
    QMap<int, SettingsRecord> byNumber;
    for (auto entry = values.constBegin(); entry != values.constEnd(); ++entry) {
        if (!entry.key().startsWith(group))
            continue;
        const QString rest = entry.key().mid(group.size());
        const qsizetype slash = rest.indexOf(u'/');
        bool isNumber = false;
        const int number = rest.left(slash).toInt(&isNumber);
        // For a group "g", the key "g/3/url" leaves "3/url" and puts the field "url" into record
        // 3, while "g/size" leaves no slash and is passed over.
        if (slash < 0 || !isNumber || number < 1)
            continue;
        byNumber[number].insert(rest.mid(slash + 1), entry.value().toString());
    }
    // QMap sorts by number, so entries 5 and 2 come out as 2, 5, with no empty records for the
    // gaps.
    return byNumber.values();
}

void SettingsFile::setValue(const IntSetting &setting, int value) {
    // Clamped to the range that value() applies, so the number kept is the one read back.
    store(keyOf(setting.key), std::clamp(value, setting.minimum, setting.maximum), true);
}

void SettingsFile::setValue(const BoolSetting &setting, bool value) {
    store(keyOf(setting.key), value, true);
}

void SettingsFile::setValue(const TextSetting &setting, const QString &value) {
    store(keyOf(setting.key), value, true);
}

void SettingsFile::setValue(const TextListSetting &setting, const QStringList &value) {
    // QSettings writes an empty list as "@Invalid()", which puzzles a person reading the file.
    store(keyOf(setting.key), value.isEmpty() ? QVariant(QString()) : QVariant(value), true);
}

void SettingsFile::setValue(const RecordListSetting &setting,
                            const QList<SettingsRecord> &records) {
    const QString group = keyOf(setting.group) + u'/';
    // The old entries go first; otherwise, saving two records over three would leave the third to
    // be read back. erase() returns the next entry, so the loop has no step of its own.
    for (auto entry = values.begin(); entry != values.end();)
        entry = entry.key().startsWith(group) ? values.erase(entry) : std::next(entry);
    for (qsizetype i = 0; i < records.size(); ++i)
        for (auto field = records[i].constBegin(); field != records[i].constEnd(); ++field)
            values.insert(group + QString::number(i + 1) + u'/' + field.key(), field.value());
    // Completes the array layout of QSettings; value() here does not rely on it.
    values.insert(group + QStringLiteral("size"), records.size());
    // A user's choice, as in store(), but without its comparison: the list is written and
    // signalled even when equal.
    unread = false;
    write();
    emit changed(keyOf(setting.group));
}

void SettingsFile::remember(const RectSetting &setting, const QRect &value) {
    // The false marks this as no user choice: while unread is set, the value lives in the map
    // alone.
    store(keyOf(setting.key), value, false);
}

void SettingsFile::remember(const BoolSetting &setting, bool value) {
    store(keyOf(setting.key), value, false);
}

void SettingsFile::remember(const TextSetting &setting, const QString &value) {
    store(keyOf(setting.key), value, false);
}

Settings SettingsFile::overBuild(Settings build) const {
    for (const AddressField &address : addressFields) {
        const auto found =
            values.constFind(QStringLiteral("Addresses/") + QString::fromUtf8(address.name));
        // A blank entry leaves the build's address in place, so clearing a line in the file brings
        // the default back.
        if (found != values.constEnd() && !found->toString().trimmed().isEmpty())
            build.*address.field = found->toString().trimmed();
    }
    return build;
}

void SettingsFile::store(const QString &key, const QVariant &value, bool userChoice) {
    // An equal value causes neither a write nor a signal. contains() tells a missing key from a
    // stored invalid value, which would compare equal.
    if (values.value(key) == value && values.contains(key))
        return;
    values.insert(key, value);
    if (userChoice)
        unread = false; // the user's change replaces the file that could not be read
    if (!unread)
        write();
    // Sent even when the write failed or was held back, because the map already holds the new
    // value.
    emit changed(key);
}

void SettingsFile::write() {
    const QFileInfo info(filePath);
    if (!QDir().mkpath(info.absolutePath())) {
        fail(tr("The settings cannot be saved: the folder %1 cannot be made.")
                 .arg(QDir::toNativeSeparators(info.absolutePath())));
        return;
    }
    // Made beside the settings file, since rename() cannot move a file across file systems.
    QTemporaryFile temporary(filePath + QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        fail(tr("The settings cannot be saved: %1").arg(temporary.errorString()));
        return;
    }
    // Closing keeps the file and its name, which QSettings then opens for itself.
    temporary.close();
    {
        QSettings file(temporary.fileName(), QSettings::IniFormat);
        for (auto entry = values.constBegin(); entry != values.constEnd(); ++entry)
            file.setValue(entry.key(), entry.value());
        // Forces the writing now, so that status() tells its outcome before the old file is
        // replaced. The enclosing block ends the QSettings object before the rename.
        file.sync();
        if (file.status() != QSettings::NoError) {
            fail(tr("The settings cannot be saved to %1.")
                     .arg(QDir::toNativeSeparators(temporary.fileName())));
            return;
        }
    }
    // rename() replaces the old file in one step; QFile::rename would refuse an existing one.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(filePath).constData()) != 0) {
        fail(tr("The settings cannot be saved to %1.").arg(QDir::toNativeSeparators(filePath)));
        return;
    }
    // After the rename the temporary name is no longer this object's to delete. On the earlier
    // returns, automatic removal still clears away the unfinished file, and the old settings file
    // stays as it was.
    temporary.setAutoRemove(false);
    // A successful write also ends a problem reported by read(), as the file now holds the map.
    problemText.clear();
}

void SettingsFile::fail(const QString &text) {
    // Stored before the signal, so the text is already current when a slot runs. The map keeps its
    // values, and the next write tries all of them again.
    problemText = text;
    emit problemFound(text);
}

} // namespace vantreel
