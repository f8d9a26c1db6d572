// How often the X server really updates a window: counts the DAMAGE
// extension's reports for one window over a span (each report cleared at
// once, so one report stands for one burst of drawing). Prints one line.
// Usage: quorvel_damage_count WINDOW_ID SECONDS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW_ID SECONDS\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const double seconds = std::atof(argv[2]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0)
        return 1;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (extension == nullptr || extension->present == 0) {
        std::printf("damage: the X server has no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    xcb_damage_create(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(connection);

    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    long reports = 0;
    pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        poll(&wait, 1, static_cast<int>(left) + 1);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == extension->first_event + XCB_DAMAGE_NOTIFY) {
                ++reports;
                xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
            }
            std::free(event);
        }
        xcb_flush(connection);
        if (xcb_connection_has_error(connection) != 0)
            return 1;
    }
    std::printf("%ld %.1f\n", reports, static_cast<double>(reports) / seconds);
    return 0;
}
