// The settings file as the windows see it: what they read at start and what they leave for
// the next run.
#include "app/Forms.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"
#include "tests/support/TestSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// Each case starts without a settings file and leaves none behind for the next.
class SettingsWindow : public testing::Test {
protected:
    QTemporaryDir folder;
    const QString path = SettingsFile::defaultPath();

    SettingsWindow() { QFile::remove(path); }
    ~SettingsWindow() override { QFile::remove(path); }

    void writeSettings(const QByteArray &content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    [[nodiscard]] Settings testSettings() const {
        return test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path());
    }
};

// A broken file is said once, in the status line, and the windows open with the defaults.
TEST_F(SettingsWindow, ABrokenFileIsSaidInTheStatusLine) {
    writeSettings("[State\npair=USD/JPY\n");
    Services services(testSettings());
    Forms forms(services);
    EXPECT_TRUE(forms.Form1->statusText().contains(QStringLiteral("is not an INI file")))
        << forms.Form1->statusText().toStdString();
    EXPECT_EQ(forms.Form1->ComboBox3->currentText(), QStringLiteral("EUR/USD"));
}

} // namespace
} // namespace vantreel
