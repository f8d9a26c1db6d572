#include "desktop/HeldKeys.h"

#include "desktop/XConnection.h"

#include <xcb/xcb.h>

void HeldKeys::HoldKeysDownNow()
{
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr)
        return;
    // The server's keyboard state: one bit a key code, 32 bytes.
    const XReply<xcb_query_keymap_reply_t> down(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
    if (!down)
        return;
    Keys keys;
    for (std::size_t code = 0; code < keys.size(); ++code)
        keys[code] = ((static_cast<unsigned>(down->keys[code / 8]) >> (code % 8)) & 1U) != 0;
    Hold(keys);
}

void HeldKeys::Hold(const Keys& keys)
{
    held_ |= keys;
    released_ &= ~keys;
}

bool HeldKeys::Intercept(std::uint8_t type, std::uint8_t keyCode, std::uint32_t time)
{
    // A key let go while another window had the focus was released there:
    // the window never learns of it, and its next press here is a new one.
    if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
        held_.reset();
        released_.reset();
        return false;
    }
    if ((type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) || !held_.test(keyCode))
        return false;
    // Judged by the events' own times, not by asking the server now: a
    // program that lags would see the key already up at a repeat's release
    // and let the press that follows it through.
    if (type == XCB_KEY_RELEASE) {
        released_.set(keyCode);
        releasedAt_[keyCode] = time;
        return true;
    }
    if (released_.test(keyCode) && releasedAt_[keyCode] != time) {
        held_.reset(keyCode);
        released_.reset(keyCode);
        return false;
    }
    return true;
}

bool HeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (held_.none() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return Intercept(type, 0, 0);
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    return Intercept(type, key->detail, key->time);
}
