// Takes pictures of the program's windows as the build shows them: the real
// windows over the build's own settings (the sample site, by default), each
// after the commands that fill it. Run under an X server, as
// scripts/screenshots.sh does:
//   vantreel_screenshots FOLDER [SCENE...]
// writes FOLDER/SCENE.png for each scene named, or for all of them.
#include "app/Forms.h"
#include "platform/ErrorReport.h"
#include "web/TWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace vantreel {
namespace {

// Runs a link command and waits until its page has loaded and painted.
void openPage(QAction *command, const TWebBrowser *browser) {
    command->trigger();
    QWidget *view = nullptr;
    for (QWidget *child : browser->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->inherits("QWebEngineView"))
            view = child;
    if (view == nullptr)
        throw std::runtime_error("the command opened no page");
    QSignalSpy finished(view, SIGNAL(loadFinished(bool)));
    if (!finished.wait(30'000) || !finished.first().first().toBool())
        throw std::runtime_error("the page did not load");
    QTest::qWait(1000);
}

void choose(TForm1 &main, const QString &date, const QString &pair) {
    main.ComboBox2->setCurrentIndex(main.ComboBox2->findText(date));
    main.ComboBox3->setCurrentIndex(main.ComboBox3->findText(pair));
}

struct Scene {
    const char *name;
    std::function<QWidget *(Forms &)> prepare; // gives the window to grab
};

const Scene scenes[] = {
    {"screenshot",
     [](Forms &forms) {
         forms.Form1->Ec1->trigger();
         return forms.Form1.get();
     }},
    {"news",
     [](Forms &forms) {
         forms.Form1->ComboBox1->setCurrentIndex(0);
         forms.Form1->Button1->click();
         return forms.Form1.get();
     }},
    {"indicator-panel",
     [](Forms &forms) {
         forms.Form1->Ec1->trigger();
         choose(*forms.Form1, QStringLiteral("1/12/2027"), QStringLiteral("All"));
         forms.Form1->Ec6->trigger();
         return forms.Form2.get();
     }},
    {"script",
     [](Forms &forms) {
         forms.Form1->Ec1->trigger();
         choose(*forms.Form1, QStringLiteral("1/12/2027"), QStringLiteral("EUR/USD"));
         forms.Form1->Cs1->trigger();
         return forms.Form3.get();
     }},
    {"us-economic-events",
     [](Forms &forms) {
         openPage(forms.Form1->Ec2, forms.Form5->WebBrowser1);
         return forms.Form5.get();
     }},
    {"chart",
     [](Forms &forms) {
         openPage(forms.Form1->Ei5, forms.Form4->WebBrowser1);
         return forms.Form4.get();
     }},
};

// Each scene starts from freshly made windows in a working folder of its own.
void take(const Scene &scene, const QDir &folder) {
    const QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("cannot make a working folder");
    QStringList errors;
    setErrorSink([&errors](const QString &message) { errors << message; });
    {
        Settings settings = Settings::fromBuild();
        settings.workingFolder = work.path();
        Forms forms(settings);
        forms.Form1->show();
        QTest::qWait(500);
        QWidget *window = scene.prepare(forms);
        // Over a second, so the clock line shows.
        QTest::qWait(1200);
        if (!errors.isEmpty())
            throw std::runtime_error(errors.join('\n').toStdString());
        const QString file = folder.filePath(QString::fromLatin1(scene.name) + ".png");
        if (!window->screen()->grabWindow(window->winId()).save(file))
            throw std::runtime_error("cannot write " + file.toStdString());
        std::printf("%s\n", qPrintable(file));
    }
    setErrorSink({});
}

} // namespace
} // namespace vantreel

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [SCENE...]\n", argv[0]);
        return 2;
    }
    vantreel::prepareBrowserEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantreel"));
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }
    const QStringList wanted = QApplication::arguments().mid(2);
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
