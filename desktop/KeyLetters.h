#pragma once

#include "desktop/KeyboardNames.h"
#include "desktop/UsKeyLetters.h"
#include "desktop/XkbHandles.h"

#include <QChar>
#include <Qt>
#include <cstdint>
#include <memory>
#include <optional>

class QKeyEvent;
struct xkb_keymap;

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
    KeyLetters();
    ~KeyLetters();
    KeyLetters(const KeyLetters&) = delete;
    KeyLetters& operator=(const KeyLetters&) = delete;

    // 'a' to 'z' or '0' to '9'; a null QChar where the key acts by what it
    // gave. KEYBOARD: the names of the user's keymap, or nothing where they
    // are not known: a Latin-1 character given then counts as given by a
    // Latin layout, any other as given by a keymap without one. KEY_SYM: the
    // symbol the key gave in the active layout.
    QChar LetterOf(const std::optional<KeyboardNames>& keyboard, std::uint32_t keyCode, std::uint32_t keySym);

    // The same for a key event of the window's display: none for a key that
    // gave a Latin letter, or that came with no key code (a synthetic one).
    QChar LetterOf(const QKeyEvent& event);

private:
    // The keymap of these names, kept until other names come; null when the
    // names build none.
    xkb_keymap* KeymapOf(const KeyboardNames& names);

    XkbContext context_;
    std::optional<KeyboardNames> names_;
    XkbKeymap keymap_;
    bool keymapIsLatin_ = false;
    UsKeyLetters us_;
};

// Qt's key for a letter or digit that LetterOf gives: Qt::Key_A, Qt::Key_3.
Qt::Key KeyOfLetter(QChar letter);
