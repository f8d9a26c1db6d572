// Looks at a window on the X display as a user would: prints the colour of
// pixels of its client area, or a fingerprint of a part of it.
//
// usage: quorvel_x_probe WINDOW-ID pixel X Y
//        quorvel_x_probe WINDOW-ID region X Y WIDTH HEIGHT
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5) {
        std::fprintf(stderr, "usage: quorvel_x_probe WINDOW-ID pixel X Y | region X Y WIDTH HEIGHT\n");
        return 2;
    }
    bool ok = false;
    const WId window = arguments[1].toULongLong(&ok, 0);
    const int x = arguments[3].toInt();
    const int y = arguments[4].toInt();
    const bool region = arguments[2] == u"region" && arguments.size() >= 7;
    const int width = region ? arguments[5].toInt() : 1;
    const int height = region ? arguments[6].toInt() : 1;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ok || screen == nullptr)
        return 2;
    const QImage image
        = screen->grabWindow(window, x, y, width, height).toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return 1;
    if (!region) {
        std::printf("%06x\n", image.pixel(0, 0) & 0xffffff);
        return 0;
    }
    const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    std::printf("%s\n", QCryptographicHash::hash(pixels, QCryptographicHash::Sha1).toHex().left(16).constData());
    return 0;
}
