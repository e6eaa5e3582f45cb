#pragma once

#include <QMap>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vantreel {

struct Settings;

// The one settings file of the program: an INI file that a person can read and edit,
// $XDG_CONFIG_HOME/Vantreel/Vantreel.conf (~/.config/Vantreel/Vantreel.conf), read once
// when the services object is made (Services::settingsFile()).
//
// - A missing file, or a key it does not set, gives the key's default.
// - A file that cannot be read or is no INI file gives every default and problem() says so
//   (the main window shows it once in its status line). It is left as it is until the user
//   changes a setting (setValue); state the program only remembers (remember) is then not
//   written, so a file the user broke by hand survives a run.
// - A value that is no number where one belongs, or out of its range, reads as the default
//   or the nearest end of the range.
// - Every write rewrites the whole file into a temporary file beside it and renames that
//   over it, so a crash never leaves half a file. A write that fails keeps the value for
//   the run and emits problemFound().
//
// Adding a key: declare it beside the code that uses it, as a constant of one of the
// types below, named "Group/key" (the INI section and the key in it), and list it in the
// README's settings table:
//
//     inline constexpr IntSetting refreshMinutes{"Feeds/refreshMinutes", 30, 5, 24 * 60};
//     inline constexpr BoolSetting notifyWatched{"Watch/notify", true};
//
//     SettingsFile &file = services.settingsFile();
//     const int minutes = file.value(refreshMinutes);   // 30 unless set; within 5 .. 1440
//     file.setValue(refreshMinutes, 45);                // the user chose it
//     file.remember(windowGeometry, rect);              // the program keeps it
//
// The addresses of Settings (the build-time hosts) may be set in the [Addresses] section
// under their field names (newsHost=..., weeklyCalendarUrl=...); Services::settings()
// gives the build's values with those of the file over them.
struct IntSetting {
    const char *key;
    int fallback;
    int minimum;
    int maximum;
};

struct BoolSetting {
    const char *key;
    bool fallback;
};

// Text in UTF-8; fallback too.
struct TextSetting {
    const char *key;
    const char *fallback = "";
};

// A list of texts; empty unless set.
struct TextListSetting {
    const char *key;
};

// A window's place and size; an invalid (null) rectangle unless set. Whether it fits on a
// screen is the window's affair.
struct RectSetting {
    const char *key;
};

// A list of records of named texts, kept as an INI array: "[Group]", "1\name=...",
// "1\url=...", "size=N". Empty unless set. The list owns its whole section: no other key
// may live in that group.
struct RecordListSetting {
    const char *group;
};
using SettingsRecord = QMap<QString, QString>;

class SettingsFile : public QObject {
    Q_OBJECT
public:
    // Reads the file at path now; defaultPath() unless a test names another.
    explicit SettingsFile(QString path = defaultPath(), QObject *parent = nullptr);
    ~SettingsFile() override;

    // $XDG_CONFIG_HOME/Vantreel/Vantreel.conf, the configuration folder's Vantreel.conf.
    [[nodiscard]] static QString defaultPath();
    [[nodiscard]] const QString &path() const { return filePath; }

    // Why the file was not read, or the last write failed; empty when all is well.
    [[nodiscard]] const QString &problem() const { return problemText; }

    [[nodiscard]] int value(const IntSetting &setting) const;
    [[nodiscard]] bool value(const BoolSetting &setting) const;
    [[nodiscard]] QString value(const TextSetting &setting) const;
    [[nodiscard]] QStringList value(const TextListSetting &setting) const;
    [[nodiscard]] QRect value(const RectSetting &setting) const;
    [[nodiscard]] QList<SettingsRecord> value(const RecordListSetting &setting) const;

    // A choice of the user: kept and written at once, also over a file that was not read.
    // An int is clamped into its range first.
    void setValue(const IntSetting &setting, int value);
    void setValue(const BoolSetting &setting, bool value);
    void setValue(const TextSetting &setting, const QString &value);
    void setValue(const TextListSetting &setting, const QStringList &value);
    void setValue(const RecordListSetting &setting, const QList<SettingsRecord> &records);

    // State the program keeps from one run to the next (window places, the last pair):
    // written like setValue, except over a file that could not be read.
    void remember(const RectSetting &setting, const QRect &value);
    void remember(const BoolSetting &setting, bool value);
    void remember(const TextSetting &setting, const QString &value);

    // The build's settings with the addresses that the file's [Addresses] section sets.
    [[nodiscard]] Settings overBuild(Settings build) const;

signals:
    // A setting changed through this object; key as its constant names it.
    void changed(const QString &key);
    // Reading or writing the file failed; text is what problem() now says.
    void problemFound(const QString &text);

private:
    void read();
    void store(const QString &key, const QVariant &value, bool userChoice);
    void write();
    void fail(const QString &text);

    QString filePath;
    QVariantMap values;  // every key the file and the run set, "Group/key"
    bool unread = false; // the file exists but could not be read
    QString problemText;
};

} // namespace vantreel
