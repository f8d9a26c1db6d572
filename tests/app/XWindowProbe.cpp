// Looks at a window on the X display: prints the colour of a pixel of its
// client area, or a fingerprint of a part of it, and saves that part as a PNG
// picture when a file is named. By default it looks at the
// screen, where the window is (the root window, which holds what a
// compositing window manager shows); with "own" at the window's own picture,
// which the window manager composites from.
//
// usage: quorvel_x_probe WINDOW-ID [own] pixel X Y
//        quorvel_x_probe WINDOW-ID [own] region X Y WIDTH HEIGHT [FILE]
// X, Y, WIDTH and HEIGHT are in the window's pixels.
#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace
{

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

template <class Reply> using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> ReplyOf<Reply> Own(Reply* reply)
{
    return ReplyOf<Reply>(reply, &std::free);
}

int Usage()
{
    std::fprintf(stderr, "usage: quorvel_x_probe WINDOW-ID [own] pixel X Y | region X Y WIDTH HEIGHT [FILE]\n");
    return 2;
}

// The pixels of a rectangle of the drawable as RGB32, or a null image.
QImage Grab(xcb_connection_t* connection, xcb_drawable_t drawable, int x, int y, int width, int height)
{
    const auto reply = Own(xcb_get_image_reply(connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<int16_t>(x), static_cast<int16_t>(y),
            static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0U),
        nullptr));
    // 24-bit colour in 32-bit pixels is all the servers here give.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!reply || (reply->depth != 24 && reply->depth != 32)
        || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < bytes)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    const uint8_t* data = xcb_get_image_data(reply.get());
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(row));
        std::memcpy(line, data + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4,
            static_cast<std::size_t>(width) * 4);
        for (int column = 0; column < width; ++column)
            line[column] |= 0xff000000U;
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() < 4)
        return Usage();
    char* end = nullptr;
    const auto window = static_cast<xcb_window_t>(std::strtoul(arguments[0].c_str(), &end, 0));
    if (end == nullptr || *end != '\0' || window == 0)
        return Usage();
    arguments.erase(arguments.begin());
    const bool own = arguments[0] == "own";
    if (own)
        arguments.erase(arguments.begin());
    const bool region = arguments[0] == "region";
    if ((!region && arguments[0] != "pixel") || arguments.size() < (region ? 5U : 3U))
        return Usage();
    const int x = std::atoi(arguments[1].c_str());
    const int y = std::atoi(arguments[2].c_str());
    const int width = region ? std::atoi(arguments[3].c_str()) : 1;
    const int height = region ? std::atoi(arguments[4].c_str()) : 1;
    if (width <= 0 || height <= 0)
        return Usage();

    int screenNumber = 0;
    const Connection connection(xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(connection.get()) != 0)
        return 2;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int skip = 0; skip < screenNumber && screens.rem > 0; ++skip)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return 2;
    const xcb_window_t root = screens.data->root;

    QImage image;
    if (own) {
        image = Grab(connection.get(), window, x, y, width, height);
    } else {
        const auto place = Own(xcb_translate_coordinates_reply(connection.get(),
            xcb_translate_coordinates(connection.get(), window, root, static_cast<int16_t>(x), static_cast<int16_t>(y)),
            nullptr));
        if (!place)
            return 1;
        image = Grab(connection.get(), root, place->dst_x, place->dst_y, width, height);
    }
    if (image.isNull())
        return 1;
    if (!region) {
        std::printf("%06x\n", image.pixel(0, 0) & 0xffffffU);
        return 0;
    }
    if (arguments.size() > 5 && !image.save(QString::fromStdString(arguments[5]), "PNG")) {
        std::fprintf(stderr, "quorvel_x_probe: cannot write %s\n", arguments[5].c_str());
        return 1;
    }
    const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    std::printf("%s\n", QCryptographicHash::hash(pixels, QCryptographicHash::Sha1).toHex().left(16).constData());
    return 0;
}
