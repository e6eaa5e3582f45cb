// A build step: writes a picture's pixels as the program's window icon takes them, 32-bit
// premultiplied ARGB in the machine's byte order, row after row, so that a window's icon
// needs no PNG decoder at start.
// Usage: vantreel_icon_pixels PICTURE.png OUTPUT
#include <QImage>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE.png OUTPUT\n", argv[0]);
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1]))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly))
        return 1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *row = reinterpret_cast<const char *>(picture.constScanLine(y));
        const qint64 length = qint64(picture.width()) * 4;
        if (output.write(row, length) != length)
            return 1;
    }
    return output.commit() ? 0 : 1;
}
