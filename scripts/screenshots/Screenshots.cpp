// Takes pictures of the program's windows as the build shows them: the real
// windows over the build's own settings (the sample site, by default), each
// after the commands that fill it. Run under an X server, as
// scripts/screenshots.sh does:
//   vantreel_screenshots FOLDER [--theme=light|dark] [SCENE...]
// writes FOLDER/SCENE.png for each scene named, or for all of them. Without a
// theme the desktop's own style and colours are used; a theme sets the Fusion
// style with its light palette or a dark one.
#include "app/Forms.h"
#include "platform/ErrorReport.h"
#include "platform/Services.h"
#include "platform/Translation.h"
#include "tests/web/ViewerProcess.h"
#include "web/WebViewer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace vantreel {
namespace {

// A dark desktop theme's palette, as Breeze Dark sets it.
QPalette darkPalette() {
    const QColor text(0xfc, 0xfc, 0xfc);
    const QColor disabled(0x6e, 0x71, 0x73);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    palette.setColor(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3b));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0xa1, 0xa9, 0xb1));
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

// Applies --theme=light or --theme=dark; false for another theme.
bool applyTheme(const QString &theme) {
    if (theme != QLatin1String("light") && theme != QLatin1String("dark"))
        return false;
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(
        theme == QLatin1String("dark") ? darkPalette() : QApplication::style()->standardPalette());
    return true;
}

// Runs a link command and gives vantreel-web's window once it shows and its page has had
// time to paint. vantreel-web keeps its own style and colours: a theme does not reach it.
WId openPage(Forms &forms, QAction *command, const QString &caption) {
    QSignalSpy answered(forms.webViewer.get(), &WebViewer::answered);
    command->trigger();
    if (!answered.wait(10'000))
        throw std::runtime_error("vantreel-web did not answer");
    std::optional<test::XWindow> window;
    if (!test::waitUntil([&] {
            window = test::shownWindow(forms.webViewer->processId(), caption);
            return window.has_value();
        }))
        throw std::runtime_error("vantreel-web showed no window");
    QTest::qWait(3000);
    return window->id;
}

void choose(TForm1 &main, const QString &date, const QString &pair) {
    main.ComboBox2->setCurrentIndex(main.ComboBox2->findText(date));
    main.ComboBox3->setCurrentIndex(main.ComboBox3->findText(pair));
}

struct Scene {
    const char *name;
    std::function<WId(Forms &)> prepare; // gives the window to grab
};

const Scene scenes[] = {
    {"screenshot",
     [](Forms &forms) {
         forms.Form1->Ec1->trigger();
         return forms.Form1->winId();
     }},
    {"news",
     [](Forms &forms) {
         forms.Form1->ComboBox1->setCurrentIndex(0);
         forms.Form1->Button1->click();
         return forms.Form1->winId();
     }},
    {"indicator-panel",
     [](Forms &forms) {
         forms.Form1->Ec1->trigger();
         choose(*forms.Form1, QStringLiteral("1/12/2027"), QStringLiteral("All"));
         forms.Form1->Ec6->trigger();
         return forms.Form2->winId();
     }},
    {"script",
     [](Forms &forms) {
         forms.Form1->Ec1->trigger();
         choose(*forms.Form1, QStringLiteral("1/12/2027"), QStringLiteral("EUR/USD"));
         forms.Form1->Cs1->trigger();
         return forms.Form3->winId();
     }},
    {"us-economic-events",
     [](Forms &forms) {
         return openPage(forms, forms.Form1->Ec2, QStringLiteral("US Economic events"));
     }},
    {"chart",
     [](Forms &forms) { return openPage(forms, forms.Form1->Ei5, QStringLiteral("Chart")); }},
};

// Each scene starts from freshly made windows in a working folder of its own.
void take(const Scene &scene, const QDir &folder) {
    const QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("cannot make a working folder");
    QStringList errors;
    Settings settings = Settings::fromBuild();
    settings.workingFolder = work.path();
    Services services(settings);
    services.setErrorSink([&errors](const QString &message) { errors << message; });
    {
        Forms forms(services);
        forms.Form1->show();
        QTest::qWait(500);
        const WId window = scene.prepare(forms);
        // Over a second, so the clock line shows.
        QTest::qWait(1200);
        if (!errors.isEmpty())
            throw std::runtime_error(errors.join('\n').toStdString());
        const QString file = folder.filePath(QString::fromLatin1(scene.name) + ".png");
        if (!QGuiApplication::primaryScreen()->grabWindow(window).save(file))
            throw std::runtime_error("cannot write " + file.toStdString());
        std::printf("%s\n", qPrintable(file));
    }
}

} // namespace
} // namespace vantreel

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [--theme=light|dark] [SCENE...]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantreel"));
    // The desktop's language, as the program itself takes it (screenshots.sh asks for English).
    vantreel::installTranslation(app);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }
    QStringList wanted = QApplication::arguments().mid(2);
    const QString themeOption = QStringLiteral("--theme=");
    for (const QString &argument : QStringList(wanted)) {
        if (!argument.startsWith(themeOption))
            continue;
        if (!vantreel::applyTheme(argument.mid(themeOption.size()))) {
            std::fprintf(stderr, "no such theme: %s\n", qPrintable(argument));
            return 2;
        }
        wanted.removeOne(argument);
    }
    try {
        for (const vantreel::Scene &scene : vantreel::scenes)
            if (wanted.isEmpty() || wanted.contains(QLatin1String(scene.name)))
                vantreel::take(scene, folder);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
