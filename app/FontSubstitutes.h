#pragma once

// The window's face "ＭＳ ゴシック" is not on Linux desktops; left to
// fontconfig it would become a proportional Latin face. This registers
// Japanese gothic faces with fixed-width half-width characters in its place,
// inside the program only.
void RegisterGothicSubstitutes();
