#pragma once

#include <QFont>

// While it lives, the application's font is `font`; after, the one it was.
// A QLineEdit lays its (empty) text out in the application's font as it is
// made, before it takes the font of its parent: made while the application
// has the platform's default, every box loads that face, and sorts all the
// desktop's fonts for its stand-ins, though no box ever shows it. Made while
// the application has the window's font, the boxes load nothing the window
// does not draw with anyway. A widget given a font, or inside one that was
// (every widget of the window), looks the same either way; the pop-up menu
// and the message boxes have the application's own font again once built.
// Once set, even back to the one it was, that font is the application's
// own: Qt no longer gives it the desktop's when the desktop's font changes.
class FontWhileBuilding
{
public:
    explicit FontWhileBuilding(const QFont& font);
    ~FontWhileBuilding();
    FontWhileBuilding(const FontWhileBuilding&) = delete;
    FontWhileBuilding& operator=(const FontWhileBuilding&) = delete;

private:
    const QFont before_;
};
