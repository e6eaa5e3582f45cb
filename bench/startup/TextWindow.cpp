// The bare window with one line of text: the floor of any window that shows text, as
// the first text sets up the font configuration and loads a font.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window with a line of text"));
    window.resize(758, 452);
    QLabel text(QStringLiteral("URL adresa RRS kanálu:"), &window);
    text.move(8, 8);
    window.show();
    return QApplication::exec();
}
