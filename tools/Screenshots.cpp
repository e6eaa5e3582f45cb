// Takes the screenshots in docs/screenshots: each of the five windows after
// the command that fills it, from the program's own build-time addresses, in
// a light or a dark theme. Run by scripts/screenshots.sh, once per theme and
// scale factor, on an X display.
//
// Usage: vantreel_screenshots --theme=light|dark OUTPUT_FOLDER
#include "app/Forms.h"
#include "app/ProgramIdentity.h"
#include "platform/ErrorReport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <cstdio>

namespace vantreel {
namespace {

// A dark desktop theme's palette, as Breeze Dark sets it.
QPalette darkPalette() {
    QPalette palette;
    const QColor text(0xfc, 0xfc, 0xfc);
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
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6e, 0x71, 0x73));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6e, 0x71, 0x73));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6e, 0x71, 0x73));
    return palette;
}

void pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window alone on the screen, as the X server shows it.
bool save(QWidget &window, const QString &path) {
    window.show();
    window.raise();
    pause(300);
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    window.hide();
    const bool saved = shot.save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
    return saved;
}

int takeScreenshots(const QString &theme, const QString &folder) {
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    const auto path = [&](const char *window) {
        return QDir(folder).filePath(
            QStringLiteral("%1-%2-%3x.png").arg(QLatin1String(window), theme, scale));
    };
    // What would be a message box is written out, so nothing waits for a click.
    setErrorSink(
        [](const QString &message) { std::fprintf(stderr, "error: %s\n", qPrintable(message)); });

    Forms forms(Settings::fromBuild());
    TForm1 &main = *forms.Form1;
    main.show();
    main.Time_procedure();

    main.Ec1->trigger();                                          // GTF: the calendar and its dates
    main.ComboBox3->setCurrentIndex(main.ComboBox3->count() - 1); // "All"
    main.Ec6->trigger();
    main.Cs1->trigger();
    main.Ei4->trigger();   // "Crude Oil Chart" in the "Chart" window
    main.Ec2->trigger();   // "US economic events"
    pause(3000);           // the pages load on their own
    main.Button1->click(); // the news feed in the main list last: its screenshot shows it

    bool saved = true;
    for (QWidget *window :
         {static_cast<QWidget *>(forms.Form2.get()), static_cast<QWidget *>(forms.Form3.get()),
          static_cast<QWidget *>(forms.Form4.get()), static_cast<QWidget *>(forms.Form5.get())})
        window->hide();
    saved = save(main, path("news")) && saved;
    saved = save(*forms.Form2, path("indicator-panel")) && saved;
    saved = save(*forms.Form3, path("script")) && saved;
    saved = save(*forms.Form4, path("chart")) && saved;
    saved = save(*forms.Form5, path("us-economic-events")) && saved;
    return saved ? 0 : 1;
}

} // namespace
} // namespace vantreel

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    vantreel::setProgramIdentity();
    const QStringList arguments = QApplication::arguments();
    const QString theme = arguments.size() == 3 && arguments[1].startsWith("--theme=")
                              ? arguments[1].mid(8)
                              : QString();
    if (theme != QLatin1String("light") && theme != QLatin1String("dark")) {
        std::fprintf(stderr, "usage: vantreel_screenshots --theme=light|dark OUTPUT_FOLDER\n");
        return 2;
    }
    // One style for both themes, so the pictures differ only in their colours.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(theme == QLatin1String("dark")
                                 ? vantreel::darkPalette()
                                 : QApplication::style()->standardPalette());
    return vantreel::takeScreenshots(theme, arguments[2]);
}
