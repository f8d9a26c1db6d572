// Turns the window icon's XPM into the PNG that desktop menus look up, so
// the repository keeps one hand-drawn picture and no binary copy of it.

#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.xpm OUTPUT.png\n", argc > 0 ? argv[0] : "quorvel_xpm_to_png");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    const QImage picture(input, "XPM");
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read an XPM picture from %s\n", argv[0], argv[1]);
        return 1;
    }
    // Keep the transparent background: the menus draw the icon on their own colour.
    if (!picture.convertToFormat(QImage::Format_ARGB32).save(output, "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
