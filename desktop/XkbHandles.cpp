/*
 * Gives back one reference per handle; xkbcommon frees the object with its last.
 */
#include "desktop/XkbHandles.h"

#include <xkbcommon/xkbcommon.h>

void XkbRelease::operator()(xkb_context* context) const
{
    xkb_context_unref(context);
}

void XkbRelease::operator()(xkb_keymap* keymap) const
{
    xkb_keymap_unref(keymap);
}
