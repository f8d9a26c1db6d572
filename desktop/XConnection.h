#pragma once

#include <cstdlib>
#include <memory>

struct xcb_connection_t;

// The connection to the X server that the application's windows are on, as
// Qt opened it; null where they are not on an X display (Wayland, the
// offscreen platform).
xcb_connection_t* XConnection();

// A reply that xcb handed over, freed with it; null where the request
// failed.
struct XReplyRelease {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply> using XReply = std::unique_ptr<Reply, XReplyRelease>;
