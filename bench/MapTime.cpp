// How long a program takes from exec until its window is on the screen: the
// moment the X server maps the program's top-level window, or the window
// manager's frame around it, as a child of the root; and until the program
// first draws into its window after that, as the DAMAGE extension reports
// it (the program's first paint: until then the window shows whatever was
// behind it). The events are asked for before the program is started, and
// every new top-level window is watched for drawing from its creation, so
// nothing is looked for in a loop.
// Prints one line once the window is mapped and drawn into,
//     MILLISECONDS WINDOW_ID PID EXEC_AT MAPPED_AT PAINTED_MILLISECONDS
// (the program's own window, for the caller to close; the two moments in
// seconds on the monotonic clock, which perf can record by; exec to the first
// paint), then waits for the program to end and ends with its status. A
// program that ends first, or shows nothing within 30 s, prints "none" in
// place of the figures; one that draws nothing within 30 s, "none" in place
// of the paint.
// Usage: quorvel_map_time PROGRAM [ARGUMENT...]
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace
{
constexpr int kLongestWaitMs = 30000;

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

bool OwnedBy(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, pid_t pid)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    const bool owned = reply != nullptr && xcb_get_property_value_length(reply) == 4
        && *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) == static_cast<std::uint32_t>(pid);
    std::free(reply);
    return owned;
}

// The program's window: the mapped window itself, or one inside the frame a
// window manager made for it (one or two levels down).
xcb_window_t ProgramWindowIn(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, pid_t pid, int depth)
{
    if (OwnedBy(connection, window, pidAtom, pid))
        return window;
    if (depth == 0)
        return XCB_WINDOW_NONE;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (tree == nullptr)
        return XCB_WINDOW_NONE;
    const std::vector<xcb_window_t> children(
        xcb_query_tree_children(tree), xcb_query_tree_children(tree) + xcb_query_tree_children_length(tree));
    std::free(tree);
    for (const xcb_window_t child : children)
        if (const xcb_window_t found = ProgramWindowIn(connection, child, pidAtom, pid, depth - 1);
            found != XCB_WINDOW_NONE)
            return found;
    return XCB_WINDOW_NONE;
}

int StatusOf(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

pid_t program = 0;
void PassOn(int signal)
{
    if (program > 0)
        kill(program, signal);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 2;
    }
    const int xFd = xcb_get_file_descriptor(connection);
    fcntl(xFd, F_SETFD, FD_CLOEXEC);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID"); // a round trip: the mask holds from here on
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    const bool damageThere = damage != nullptr && damage->present != 0;
    if (damageThere)
        std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));

    std::signal(SIGTERM, PassOn);
    std::signal(SIGINT, PassOn);
    const double start = NowMs();
    program = fork();
    if (program < 0)
        return 2;
    if (program == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const int programFd = static_cast<int>(syscall(SYS_pidfd_open, program, 0));

    double mappedAt = 0;
    double paintedAt = 0;
    xcb_window_t shown = XCB_WINDOW_NONE;
    bool ended = false;
    for (;;) {
        // In the order the server sent them, also those read meanwhile by
        // the look into a frame.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY && damageThere) {
                // Watched before it can be mapped, so no drawing is missed;
                // an unmapped window draws nothing.
                const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event);
                if (created->parent == root)
                    xcb_damage_create(
                        connection, xcb_generate_id(connection), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            } else if (type == XCB_MAP_NOTIFY && shown == XCB_WINDOW_NONE) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                if (map->event == root && map->override_redirect == 0) {
                    const double at = NowMs();
                    shown = ProgramWindowIn(connection, map->window, pidAtom, program, 2);
                    if (shown != XCB_WINDOW_NONE)
                        mappedAt = at;
                }
            } else if (damageThere && type == damage->first_event + XCB_DAMAGE_NOTIFY && shown != XCB_WINDOW_NONE
                && paintedAt == 0) {
                if (reinterpret_cast<const xcb_damage_notify_event_t*>(event)->drawable == shown)
                    paintedAt = NowMs();
            }
            std::free(event);
        }
        xcb_flush(connection);
        const bool done = shown != XCB_WINDOW_NONE && (paintedAt != 0 || !damageThere);
        if (done || ended || xcb_connection_has_error(connection) != 0)
            break;
        pollfd waits[] = {{xFd, POLLIN, 0}, {programFd, POLLIN, 0}};
        const int left = kLongestWaitMs - static_cast<int>(NowMs() - start);
        if (left <= 0 || (poll(waits, programFd >= 0 ? 2 : 1, left) < 0 && errno != EINTR))
            break;
        // One more look at the events: the window may have come just before the end.
        ended = (waits[1].revents & POLLIN) != 0;
    }
    if (shown != XCB_WINDOW_NONE && paintedAt != 0)
        std::printf("%.1f %u %d %.6f %.6f %.1f\n", mappedAt - start, shown, static_cast<int>(program), start / 1e3,
            mappedAt / 1e3, paintedAt - start);
    else if (shown != XCB_WINDOW_NONE)
        std::printf("%.1f %u %d %.6f %.6f none\n", mappedAt - start, shown, static_cast<int>(program), start / 1e3,
            mappedAt / 1e3);
    else
        std::printf("none none %d\n", static_cast<int>(program));
    std::fflush(stdout);
    xcb_disconnect(connection);
    return StatusOf(program);
}
