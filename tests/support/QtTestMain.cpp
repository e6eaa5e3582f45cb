// Test main for suites that need a QApplication. The offscreen platform is the
// default so that tests run without a display; an environment that names a
// platform (an Xvfb run for the web engine) keeps its own.
//
// The tests compare the program's source texts, so they run in the C locale
// whatever the desktop's language, unless --lang=LOCALE (en_GB.UTF-8, say)
// asks for the desktop of that LANG alone.
//
// Settings and cache go to folders of the run's own (PrivateFolders.h).
#include "tests/support/PrivateFolders.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

namespace {

void pinLocale(int argc, char **argv) {
    static const char option[] = "--lang=";
    const char *lang = "C.UTF-8";
    bool chosen = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], option, sizeof option - 1) == 0) {
            lang = argv[i] + sizeof option - 1;
            chosen = true;
        }
    qunsetenv("LANGUAGE");
    qunsetenv("LC_MESSAGES");
    if (chosen) {
        qunsetenv("LC_ALL");
        qputenv("LANG", lang);
    } else {
        qputenv("LC_ALL", lang);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    pinLocale(argc, argv);
    vantreel::test::usePrivateFolders();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
