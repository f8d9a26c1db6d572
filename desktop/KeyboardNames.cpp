/*
 * Fetches the keymap's names from a property of the X server's root window and splits its bytes
 * into five strings. Two round trips block in turn, first for the property's atom, then for its
 * value, and a failure at either gives nothing rather than empty names. The splitting itself needs
 * no display.
 */
#include "desktop/KeyboardNames.h"

#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

KeyboardNames KeyboardNamesFromProperty(std::string_view property)
{
    std::array<std::string, 5> names;
    for (std::string& name : names) {
        if (property.empty())
            break;
        // For "evdev\0pc105" the second round finds no zero byte, so substr takes the whole rest
        // and the last three names stay empty.
        const std::size_t end = property.find('\0');
        name = std::string(property.substr(0, end));
        property = end == std::string_view::npos ? std::string_view() : property.substr(end + 1);
    }
    return KeyboardNames{names[0], names[1], names[2], names[3], names[4]};
}

std::optional<KeyboardNames> XKeyboardNames()
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return std::nullopt;
    const auto release = [](void* reply) { std::free(reply); };
    constexpr std::string_view kProperty = "_XKB_RULES_NAMES";
    // The 1 asks only for an atom that exists already: a server that never heard of the name
    // answers with none.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(release)> atom(
        xcb_intern_atom_reply(connection,
            xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(kProperty.size()), kProperty.data()), nullptr),
        release);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return std::nullopt;
    // The server keeps the names on the first screen's root window.
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem == 0)
        return std::nullopt;
    const xcb_window_t root = screens.data->root;
    // Far longer than any names setxkbmap writes, in 4-byte units.
    constexpr std::uint32_t kLongest = 1024;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(release)> names(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_STRING, 0, kLongest), nullptr),
        release);
    // A property that is not set comes back with format 0, one of another type with no bytes.
    if (!names || names->format != 8 || xcb_get_property_value_length(names.get()) <= 0)
        return std::nullopt;
    return KeyboardNamesFromProperty(std::string_view(static_cast<const char*>(xcb_get_property_value(names.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(names.get()))));
}
