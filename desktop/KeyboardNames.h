#pragma once

#include <optional>
#include <string>
#include <string_view>

// The names a keyboard's keymap is built from, as XKB takes them: its rules,
// model, layouts, variants and options ("evdev", "pc105", "us,ru", ",", "").
// An empty name stands for the system's default.
struct KeyboardNames {
    std::string rules;
    std::string model;
    std::string layout;
    std::string variant;
    std::string options;

    bool operator==(const KeyboardNames&) const = default;
};

// The names as the X server's _XKB_RULES_NAMES property holds them: up to
// five strings, each ended by a zero byte; the last one's zero byte may be
// missing, and names that are missing are empty.
KeyboardNames KeyboardNamesFromProperty(std::string_view property);

// The names of the keyboard the X server gives the window, read afresh on
// each call (setxkbmap changes them while the program runs). Nothing when the
// window is not on an X display, or the server keeps no names.
std::optional<KeyboardNames> XKeyboardNames();
