// A program whose application was made without prepareBrowserEngine: the
// first page is reported as an error instead of crashing in the engine. Runs
// offscreen, as the engine is never loaded.
#include "app/Forms.h"
#include "platform/ErrorReport.h"
#include "platform/Services.h"
#include "tests/support/TestSettings.h"
#include "web/TWebBrowser.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

TEST(EngineStart, PageWithoutTheSharedContextIsReported) {
    ASSERT_FALSE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    QStringList reported;
    const QTemporaryDir folder;
    Services services(test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path()));
    setErrorSink([&reported](const QString &message) { reported << message; });
    Forms forms(services);

    forms.Form1->Ec2->trigger();
    setErrorSink({});

    EXPECT_EQ(reported, QStringList{"The web page viewer cannot be started: the program was "
                                    "started without a shared OpenGL context."});
    EXPECT_TRUE(forms.Form5->WebBrowser1->findChildren<QWidget *>().isEmpty());
    EXPECT_FALSE(forms.Form5->isVisible());
}

} // namespace
} // namespace vantreel
