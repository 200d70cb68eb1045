// kolom-render-icon SVG PNG SIZE: the icon's SVG drawn into a square PNG, at build time.

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

// Draws an SVG file into a transparent square image and saves it as PNG, returning 2 for a wrong
// argument count and 1 when the input cannot be used or the output cannot be written.
int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kolom-render-icon SVG PNG SIZE\n");
        return 2;
    }
    // atoi gives 0 for text that does not start with a number, and the size test below rejects
    // that.
    const int size = std::atoi(argv[3]);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid() || size <= 0) {
        std::fprintf(stderr, "kolom-render-icon: cannot render %s at %s\n", argv[1], argv[3]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "kolom-render-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
