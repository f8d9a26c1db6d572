#pragma once

#include "desktop/XkbHandles.h"

#include <QChar>
#include <Qt>
#include <cstdint>

// The Latin letter or digit by which a key acts in the window's shortcuts and
// access keys when the character it gave is none of them, by the rule of Qt's
// own shortcut matching on xkbcommon: the user's keymap is searched, layout
// by layout in their order, for a Latin character on the same key. Only a
// keymap with no Latin layout at all (ru, gr, th, ...) lets the US layout's
// letter or digit stand in. A key of a Latin layout acts only by what that
// layout gives it: the ',' of Dvorak is never the US W, the 'é' of bépo never
// the US 2.
class KeyLetters
{
public:
    // KEYMAP: the user's keymap, or null where it is not known; CONTEXT: the
    // one to build the US layout in, should it be needed.
    KeyLetters(xkb_context* context, XkbKeymap keymap);
    ~KeyLetters();
    KeyLetters(KeyLetters&&) noexcept;
    KeyLetters& operator=(KeyLetters&&) noexcept;

    // 'a' to 'z' or '0' to '9'; a null QChar where the key acts by what it
    // gave. KEY_SYM: the symbol the key gave in the active layout. Where the
    // keymap is not known, a Latin-1 symbol counts as given by a Latin
    // layout, any other as given by a keymap without one.
    QChar LetterOf(std::uint32_t keyCode, std::uint32_t keySym) const;

private:
    XkbKeymap keymap_;
    bool keymapIsLatin_ = false;
    // The US layout, built only where the keymap has no Latin one or is not
    // known; null also should the system's keyboard descriptions be missing.
    XkbKeymap us_;
};

// Qt's key for a letter or digit that LetterOf gives: Qt::Key_A, Qt::Key_3.
Qt::Key KeyOfLetter(QChar letter);
