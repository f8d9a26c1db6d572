#include "desktop/UsKeyLetters.h"

#include <xkbcommon/xkbcommon.h>

UsKeyLetters::UsKeyLetters()
    // The user's own XKB_DEFAULT_* settings name their layout, not the US one.
    : context_(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES))
{
    if (!context_)
        return;
    const xkb_rule_names us{"evdev", "pc105", "us", "", ""};
    keymap_.reset(xkb_keymap_new_from_names(context_.get(), &us, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

UsKeyLetters::~UsKeyLetters() = default;

QChar UsKeyLetters::LetterOf(std::uint32_t keyCode) const
{
    if (!keymap_)
        return {};
    const xkb_keysym_t* symbols = nullptr;
    // The key's first group, unshifted: the letter printed on it.
    const int count = xkb_keymap_key_get_syms_by_level(keymap_.get(), keyCode, 0, 0, &symbols);
    if (count != 1)
        return {};
    if (symbols[0] >= XKB_KEY_a && symbols[0] <= XKB_KEY_z)
        return QChar(static_cast<char16_t>(u'a' + (symbols[0] - XKB_KEY_a)));
    if (symbols[0] >= XKB_KEY_0 && symbols[0] <= XKB_KEY_9)
        return QChar(static_cast<char16_t>(u'0' + (symbols[0] - XKB_KEY_0)));
    return {};
}
