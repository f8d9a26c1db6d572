#include "desktop/KeyLetters.h"

#include <xkbcommon/xkbcommon.h>

namespace
{
// Qt's shortcut matching takes a symbol of this range as a Latin one.
bool IsLatin1(xkb_keysym_t symbol)
{
    return symbol >= 0x20 && symbol <= 0xff;
}

QChar LetterOrDigit(xkb_keysym_t symbol)
{
    if (symbol >= XKB_KEY_a && symbol <= XKB_KEY_z)
        return QChar(static_cast<char16_t>(u'a' + (symbol - XKB_KEY_a)));
    if (symbol >= XKB_KEY_A && symbol <= XKB_KEY_Z)
        return QChar(static_cast<char16_t>(u'a' + (symbol - XKB_KEY_A)));
    if (symbol >= XKB_KEY_0 && symbol <= XKB_KEY_9)
        return QChar(static_cast<char16_t>(u'0' + (symbol - XKB_KEY_0)));
    return {};
}

// The key's one unshifted symbol in that layout; a key with fewer layouts
// wraps round them, as XKB does by default.
xkb_keysym_t SymbolOf(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout)
{
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, key);
    if (layouts == 0)
        return XKB_KEY_NoSymbol;
    const xkb_keysym_t* symbols = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap, key, layout % layouts, 0, &symbols) != 1)
        return XKB_KEY_NoSymbol;
    return symbols[0];
}

// Whether any layout of the keymap puts Latin letters on its keys.
bool HasLatinLayout(xkb_keymap* keymap)
{
    for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(keymap); ++layout) {
        for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap); ++key) {
            const xkb_keysym_t symbol = SymbolOf(keymap, key, layout);
            if (symbol >= XKB_KEY_a && symbol <= XKB_KEY_z)
                return true;
        }
    }
    return false;
}

// The first Latin character on the key in the keymap's layouts, taken only
// when no key of an earlier layout gives the same one: there the user
// reaches it by that key.
QChar LatinOfKey(xkb_keymap* keymap, xkb_keycode_t key)
{
    for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(keymap); ++layout) {
        const xkb_keysym_t symbol = SymbolOf(keymap, key, layout);
        if (!IsLatin1(symbol))
            continue;
        for (xkb_layout_index_t earlier = 0; earlier < layout; ++earlier) {
            for (xkb_keycode_t other = xkb_keymap_min_keycode(keymap); other <= xkb_keymap_max_keycode(keymap);
                 ++other) {
                if (SymbolOf(keymap, other, earlier) == symbol)
                    return {};
            }
        }
        return LetterOrDigit(symbol);
    }
    return {};
}
} // namespace

KeyLetters::KeyLetters(xkb_context* context, XkbKeymap keymap)
    : keymap_(std::move(keymap))
    , keymapIsLatin_(keymap_ && HasLatinLayout(keymap_.get()))
{
    if (keymapIsLatin_ || context == nullptr)
        return;
    const xkb_rule_names us{"evdev", "pc105", "us", "", ""};
    us_.reset(xkb_keymap_new_from_names(context, &us, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

KeyLetters::~KeyLetters() = default;
KeyLetters::KeyLetters(KeyLetters&&) noexcept = default;
KeyLetters& KeyLetters::operator=(KeyLetters&&) noexcept = default;

QChar KeyLetters::LetterOf(std::uint32_t keyCode, std::uint32_t keySym) const
{
    if (keyCode == 0)
        return {};
    if (keymapIsLatin_)
        return IsLatin1(keySym) ? QChar() : LatinOfKey(keymap_.get(), keyCode);
    if ((!keymap_ && IsLatin1(keySym)) || !us_)
        return {};
    // The key's first group, unshifted: the letter printed on it.
    return LetterOrDigit(SymbolOf(us_.get(), keyCode, 0));
}

Qt::Key KeyOfLetter(QChar letter)
{
    return letter.isDigit() ? Qt::Key(Qt::Key_0 + (letter.unicode() - u'0'))
                            : Qt::Key(Qt::Key_A + (letter.unicode() - u'a'));
}
