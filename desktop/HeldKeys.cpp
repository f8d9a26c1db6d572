#include "desktop/HeldKeys.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace
{
xcb_connection_t* Connection()
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The server's keyboard state: one bit a key code, 32 bytes.
std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> KeysDown()
{
    xcb_connection_t* connection = Connection();
    if (connection == nullptr)
        return {nullptr, &std::free};
    return {xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free};
}

bool Down(const xcb_query_keymap_reply_t& keys, unsigned keyCode)
{
    return ((static_cast<unsigned>(keys.keys[keyCode / 8]) >> (keyCode % 8)) & 1U) != 0;
}
} // namespace

void HeldKeys::HoldKeysDownNow()
{
    const auto keys = KeysDown();
    if (!keys)
        return;
    for (unsigned code = 0; code < held_.size(); ++code) {
        if (Down(*keys, code)) {
            held_.set(code);
            released_.reset(code);
        }
    }
}

bool HeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (held_.none() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    const unsigned code = key->detail;
    if (!held_.test(code))
        return false;
    // Judged by the events' own times, not by asking the server now: a
    // program that lags would see the key already up at a repeat's release
    // and let the press that follows it through.
    if (type == XCB_KEY_RELEASE) {
        released_.set(code);
        releasedAt_[code] = key->time;
        return true;
    }
    if (released_.test(code) && releasedAt_[code] != key->time) {
        held_.reset(code);
        released_.reset(code);
        return false;
    }
    return true;
}
