#include "desktop/LiveKeymap.h"

#include "desktop/XConnection.h"

#include <QKeyEvent>
#include <xkbcommon/xkbcommon-x11.h>

// xcb's XKB header names a member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace
{
constexpr std::uint16_t kChanges = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
// What a key gives in each layout and level.
constexpr std::uint16_t kMapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS;

// The application's X connection with XKB set up on it, and the number of
// XKB's first event there; null where there is none.
xcb_connection_t* XkbConnection(std::uint8_t& firstEvent)
{
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr
        || xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
               XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &firstEvent, nullptr)
            != 1)
        return nullptr;
    return connection;
}

std::int32_t CoreKeyboard(xcb_connection_t* connection)
{
    return connection != nullptr ? xkb_x11_get_core_keyboard_device_id(connection) : -1;
}

// The keymap the server has for the device now; null when it has none to give.
XkbKeymap KeymapOf(xkb_context* context, xcb_connection_t* connection, std::int32_t device)
{
    if (context == nullptr || device < 0)
        return nullptr;
    return XkbKeymap(xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
}
} // namespace

LiveKeymap::LiveKeymap()
    // The server's keymap comes whole; the user's XKB_DEFAULT_* settings are
    // for keymaps named in part.
    : context_(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES))
    , connection_(XkbConnection(firstXkbEvent_))
    , device_(CoreKeyboard(connection_))
    , letters_(context_.get(), KeymapOf(context_.get(), connection_, device_))
{
    // Every new keyboard, and every map whose keys' symbols changed. Qt
    // selects these too on the same connection, for its own keymap: a
    // selection adds to what the connection has, and takes nothing away.
    if (connection_ != nullptr)
        xcb_xkb_select_events(
            connection_, XCB_XKB_ID_USE_CORE_KBD, kChanges, 0, kChanges, kMapParts, kMapParts, nullptr);
}

LiveKeymap::~LiveKeymap() = default;

void LiveKeymap::Renew()
{
    device_ = CoreKeyboard(connection_);
    letters_ = KeyLetters(context_.get(), KeymapOf(context_.get(), connection_, device_));
}

QChar LiveKeymap::LetterOf(const QKeyEvent& event) const
{
    if ((event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) || event.nativeScanCode() == 0)
        return {};
    return letters_.LetterOf(event.nativeScanCode(), event.nativeVirtualKey());
}

bool LiveKeymap::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (connection_ == nullptr || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != firstXkbEvent_)
        return false;
    // Every XKB event starts alike: its own type, then the time and the
    // device.
    const auto* change = reinterpret_cast<const xcb_xkb_map_notify_event_t*>(event);
    if ((change->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || change->xkbType == XCB_XKB_MAP_NOTIFY)
        && change->deviceID == device_)
        Renew();
    return false;
}
