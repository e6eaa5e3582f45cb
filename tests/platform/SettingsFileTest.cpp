#include "platform/SettingsFile.h"

#include "platform/Services.h"
#include "platform/Settings.h"
#include "tests/support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vantreel::BoolSetting;
using vantreel::IntSetting;
using vantreel::RecordListSetting;
using vantreel::RectSetting;
using vantreel::SettingsFile;
using vantreel::SettingsRecord;
using vantreel::TextListSetting;
using vantreel::TextSetting;

namespace {

constexpr IntSetting interval{"Refresh/feedMinutes", 30, 5, 24 * 60};
constexpr BoolSetting notify{"Watch/notify", true};
constexpr TextSetting pair{"State/pair", "EUR/USD"};
constexpr TextListSetting words{"Watch/words"};
constexpr RectSetting geometry{"Windows/Form1"};
constexpr RecordListSetting feeds{"Feeds"};

void writeFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ReadCase {
    const char *name;
    QByteArray content; // empty: no file at all
    int interval;
    bool notify;
    QString pair;
    bool problem;
};

// What each kind of file reads as: every key falls back on its own when the file is
// missing, broken or holds nonsense, and only a file that is no INI file is reported.
TEST(SettingsFile, ReadsEveryKindOfFileAsValuesOrDefaults) {
    const ReadCase cases[] = {
        {"missing", {}, 30, true, "EUR/USD", false},
        {"empty", "\n", 30, true, "EUR/USD", false},
        {"set", "[Refresh]\nfeedMinutes=45\n[Watch]\nnotify=false\n[State]\npair=USD/JPY\n", 45,
         false, "USD/JPY", false},
        {"negative interval", "[Refresh]\nfeedMinutes=-10\n", 5, true, "EUR/USD", false},
        {"a year", "[Refresh]\nfeedMinutes=525600\n", 24 * 60, true, "EUR/USD", false},
        {"beyond any int", "[Refresh]\nfeedMinutes=99999999999999999\n", 24 * 60, true, "EUR/USD",
         false},
        {"no number", "[Refresh]\nfeedMinutes=soon\n[Watch]\nnotify=perhaps\n", 30, true, "EUR/USD",
         false},
        {"unterminated section", "[Refresh\nfeedMinutes=45\n", 30, true, "EUR/USD", true},
        {"line without a key", "[Refresh]\nfeedMinutes=45\njust some words\n", 30, true, "EUR/USD",
         true},
        {"binary", QByteArray("\x01\x02\xff\xfe\x00zz", 7), 30, true, "EUR/USD", true},
    };
    for (const ReadCase &test : cases) {
        SCOPED_TRACE(test.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Vantreel/Vantreel.conf"));
        if (!test.content.isEmpty())
            writeFile(path, test.content);
        const SettingsFile file(path);
        EXPECT_EQ(file.value(interval), test.interval);
        EXPECT_EQ(file.value(notify), test.notify);
        EXPECT_EQ(file.value(pair), test.pair);
        EXPECT_EQ(file.problem().isEmpty(), !test.problem) << file.problem().toStdString();
        if (test.problem) {
            EXPECT_TRUE(file.problem().contains(QDir::toNativeSeparators(path)));
        }
    }
}

// Every type comes back from a second reading of the file exactly as it was set, texts in
// any script and with the INI file's own special characters among them.
TEST(SettingsFile, GivesBackWhatWasWrittenInAFreshReading) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Vantreel/Vantreel.conf"));
    const QList<SettingsRecord> feedList = {
        {{QStringLiteral("name"), QStringLiteral("ČNB, kurzy; \"denní\" = [1]")},
         {QStringLiteral("url"), QStringLiteral("https://cnb.example/rss?a=1&b=2#x")}},
        {{QStringLiteral("name"), QStringLiteral("Local")},
         {QStringLiteral("url"), QStringLiteral("/home/user/feed.xml")}},
    };
    {
        SettingsFile file(path);
        QSignalSpy changed(&file, &SettingsFile::changed);
        file.setValue(interval, 3); // clamped on the way in, too
        file.setValue(notify, false);
        file.setValue(words, {QStringLiteral("ECB"), QStringLiteral("Non-Farm, Payrolls")});
        file.remember(geometry, QRect(-20, 30, 800, 600));
        file.remember(pair, QStringLiteral("GBP/USD"));
        file.setValue(feeds, feedList);
        EXPECT_EQ(changed.size(), 6);
        EXPECT_TRUE(file.problem().isEmpty());
    }
    const SettingsFile again(path);
    EXPECT_EQ(again.value(interval), 5);
    EXPECT_FALSE(again.value(notify));
    EXPECT_EQ(again.value(words),
              QStringList({QStringLiteral("ECB"), QStringLiteral("Non-Farm, Payrolls")}));
    EXPECT_EQ(again.value(geometry), QRect(-20, 30, 800, 600));
    EXPECT_EQ(again.value(pair), QStringLiteral("GBP/USD"));
    EXPECT_EQ(again.value(feeds), feedList);
    // Only the file itself is left: the temporary one was renamed over it.
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("Vantreel"))).entryList(QDir::Files),
              QStringList({QStringLiteral("Vantreel.conf")}));
    // A shorter list replaces the longer one whole.
    {
        SettingsFile file(path);
        file.setValue(feeds, {feedList[1]});
    }
    EXPECT_EQ(SettingsFile(path).value(feeds), QList<SettingsRecord>({feedList[1]}));
    // An emptied list reads back empty, written as a person would write it.
    {
        SettingsFile file(path);
        file.setValue(words, {});
    }
    EXPECT_EQ(SettingsFile(path).value(words), QStringList());
    EXPECT_FALSE(contentOf(path).contains("@Invalid")) << contentOf(path).toStdString();
}

// A list of records a person edited: numbers skipped or out of order, and a size that
// does not match, still read as the records in the numbers' order.
TEST(SettingsFile, ReadsAHandEditedRecordListByItsNumbers) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Vantreel.conf"));
    writeFile(path, "[Feeds]\n3\\name=C\n3\\url=c\n1\\name=A\n1\\url=a\nsize=7\nx\\name=no\n");
    const QList<SettingsRecord> expected = {
        {{QStringLiteral("name"), QStringLiteral("A")},
         {QStringLiteral("url"), QStringLiteral("a")}},
        {{QStringLiteral("name"), QStringLiteral("C")},
         {QStringLiteral("url"), QStringLiteral("c")}},
    };
    EXPECT_EQ(SettingsFile(path).value(feeds), expected);
}

// A file the program cannot read stays as the user left it while the program only
// remembers its state; the user's own change then replaces it.
TEST(SettingsFile, LeavesABrokenFileAloneUntilTheUserChangesASetting) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Vantreel.conf"));
    const QByteArray broken = "[Refresh\nfeedMinutes=45\n";
    writeFile(path, broken);
    SettingsFile file(path);
    ASSERT_FALSE(file.problem().isEmpty());

    file.remember(geometry, QRect(1, 2, 300, 400));
    file.remember(pair, QStringLiteral("USD/CHF"));
    EXPECT_EQ(contentOf(path), broken);
    EXPECT_EQ(file.value(pair), QStringLiteral("USD/CHF")); // kept for the run

    file.setValue(interval, 60);
    EXPECT_TRUE(file.problem().isEmpty());
    const SettingsFile again(path);
    EXPECT_TRUE(again.problem().isEmpty());
    EXPECT_EQ(again.value(interval), 60);
    EXPECT_EQ(again.value(pair), QStringLiteral("USD/CHF"));
}

// A folder where the file should be: it cannot be read, and a write cannot replace it; the
// value still holds for the run and the failure is reported, not thrown.
TEST(SettingsFile, ReportsAFileItCannotReadOrReplace) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Vantreel.conf"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    SettingsFile file(path);
    EXPECT_TRUE(file.problem().contains(QStringLiteral("cannot be read")));
    EXPECT_EQ(file.value(interval), 30);

    QSignalSpy problems(&file, &SettingsFile::problemFound);
    file.setValue(interval, 60);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(file.problem().contains(QStringLiteral("cannot be saved")));
    EXPECT_EQ(file.value(interval), 60);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// The addresses the file sets replace the build's; the others stay as built. The services
// object reads the file under XDG_CONFIG_HOME, which the test run points at its own folder.
TEST(SettingsFile, AddressesOfTheFileReplaceThoseOfTheBuild) {
    const QString path = SettingsFile::defaultPath();
    ASSERT_FALSE(path.startsWith(QDir::homePath() + QStringLiteral("/.config")));
    writeFile(path, "[Addresses]\nnewsHost=https://news.example\n"
                    "weeklyCalendarUrl=http://127.0.0.1:1/week.xml\nchartHost=\n");
    {
        const vantreel::Services services(vantreel::test::settingsFor(
            QStringLiteral("http://127.0.0.1:9"), QStringLiteral("/tmp")));
        EXPECT_EQ(services.settings().newsHost, QStringLiteral("https://news.example"));
        EXPECT_EQ(services.settings().weeklyCalendarUrl,
                  QStringLiteral("http://127.0.0.1:1/week.xml"));
        EXPECT_EQ(services.settings().chartHost, QStringLiteral("http://127.0.0.1:9"));
        EXPECT_EQ(services.settings().homeHost, QStringLiteral("http://127.0.0.1:9"));
    }
    QFile::remove(path);
}

} // namespace
