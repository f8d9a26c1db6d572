#pragma once

#include <memory>

struct xkb_context;
struct xkb_keymap;

// Owning handles of xkbcommon's context and keymap, released with their own
// unref calls.
struct XkbRelease {
    void operator()(xkb_context* context) const;
    void operator()(xkb_keymap* keymap) const;
};
using XkbContext = std::unique_ptr<xkb_context, XkbRelease>;
using XkbKeymap = std::unique_ptr<xkb_keymap, XkbRelease>;
