// The floor for repainting the digit field: a bare X client that opens a
// window of the timer's size and puts a 30 x 27 field into it every 10 ms,
// with nothing between the timer and the drawing. Runs until it is ended;
// the benchmark measures it from outside. Usage: quorvel_floor_xcb
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace
{
constexpr std::uint16_t kWidth = 312;
constexpr std::uint16_t kHeight = 214;
constexpr std::uint16_t kFieldWidth = 30;
constexpr std::uint16_t kFieldHeight = 27;
constexpr std::uint32_t kTeal = 0x008080;
constexpr std::uint32_t kWhite = 0xffffff;

volatile std::sig_atomic_t ended = 0;
void End(int)
{
    ended = 1;
}
} // namespace

int main()
{
    std::signal(SIGTERM, End);
    std::signal(SIGINT, End);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0)
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kWidth, kHeight, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const char title[] = "Quorvel floor";
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1, title);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, window, 0, nullptr);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    // A field whose white bar moves on each tick, as digits change.
    std::vector<std::uint32_t> field(std::size_t{kFieldWidth} * kFieldHeight);
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    const itimerspec every10ms{{0, 10'000'000}, {0, 10'000'000}};
    timerfd_settime(timer, 0, &every10ms, nullptr);
    std::array<pollfd, 2> waits{pollfd{timer, POLLIN, 0}, pollfd{xcb_get_file_descriptor(connection), POLLIN, 0}};
    unsigned tick = 0;
    while (ended == 0) {
        if (poll(waits.data(), waits.size(), -1) < 0)
            continue;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            std::free(event);
        if ((waits[0].revents & POLLIN) == 0)
            continue;
        std::uint64_t expiries = 0;
        if (read(timer, &expiries, sizeof expiries) != sizeof expiries)
            continue;
        ++tick;
        for (std::size_t y = 0; y < kFieldHeight; ++y)
            for (std::size_t x = 0; x < kFieldWidth; ++x)
                field[y * kFieldWidth + x] = (x + tick) % 10 < 3 ? kWhite : kTeal;
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, kFieldWidth, kFieldHeight, 176, 40, 0,
            screen->root_depth, static_cast<std::uint32_t>(field.size() * sizeof field[0]),
            reinterpret_cast<const std::uint8_t*>(field.data()));
        xcb_flush(connection);
        if (xcb_connection_has_error(connection) != 0)
            break;
    }
    xcb_disconnect(connection);
    return 0;
}
