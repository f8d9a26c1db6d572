/*
 * Swaps the application's font for the object's lifetime.
 */
#include "app/FontWhileBuilding.h"

#include <QApplication>

FontWhileBuilding::FontWhileBuilding(const QFont& font)
    : before_(QApplication::font())
{
    // The initialiser has already saved the old font.
    QApplication::setFont(font);
}

FontWhileBuilding::~FontWhileBuilding()
{
    QApplication::setFont(before_);
}
