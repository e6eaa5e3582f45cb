// A bare Qt Widgets window of the main window's size: the floor of start-up.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(758, 452);
    window.show();
    return QApplication::exec();
}
