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
        if (Down(*keys, code))
            held_.set(code);
    }
}

bool HeldKeys::IsDown(unsigned keyCode)
{
    const auto keys = KeysDown();
    return keys && Down(*keys, keyCode);
}

bool HeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (held_.none() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const unsigned code = reinterpret_cast<const xcb_key_press_event_t*>(event)->detail;
    if (!held_.test(code))
        return false;
    if (type == XCB_KEY_RELEASE && !IsDown(code))
        held_.reset(code);
    return true;
}
