#pragma once

// A desktop may have thousands of fonts. Qt reads fontconfig's whole list the
// first time any text is laid out, and for a face the desktop lacks it also
// sorts every font to find the face's stand-ins: on such a desktop that was
// most of the program's start-up, although the window's entry boxes lay
// their texts out only for their metrics long before anything is drawn.
// So Qt is shown no fonts while the window is built, and the desktop's fonts
// once the window is first shown (or a box is about to be built), before
// anything is drawn; every widget then lays its text out again.

// Before the application object starts: fontconfig answers with no fonts,
// and without reading the desktop's settings, until ReadFontList.
void HoldBackFontList();

// Shows Qt the desktop's fonts as fontconfig lists them (the user's
// settings, FONTCONFIG_FILE included) and has every widget that exists lay
// its text out again with them. A widget's face the desktop lacks is from
// then on asked for by the first of its substitutes (QFont::substitutes)
// that the desktop has: the face Qt would show for it.
void ReadFontList();
