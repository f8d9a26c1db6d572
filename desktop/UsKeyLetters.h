#pragma once

#include "desktop/XkbHandles.h"

#include <QChar>
#include <cstdint>

// The letter or digit a key carries in a US layout, found from its key code
// (the code X and Wayland report for the key itself, whatever the layout
// makes of it). With a keymap that has no Latin layout, the window's Ctrl
// shortcuts and access keys follow the key by it (see KeyLetters).
class UsKeyLetters
{
public:
    // Builds the US layout from the system's keyboard descriptions; should
    // they be missing, no key carries a letter.
    UsKeyLetters();
    ~UsKeyLetters();
    UsKeyLetters(const UsKeyLetters&) = delete;
    UsKeyLetters& operator=(const UsKeyLetters&) = delete;

    // 'a' to 'z' or '0' to '9', unshifted; a null QChar for a key that
    // carries neither in a US layout (End, ';', ...) or a code no key has.
    QChar LetterOf(std::uint32_t keyCode) const;

private:
    XkbContext context_;
    XkbKeymap keymap_;
};
