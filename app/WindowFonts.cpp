#include "app/WindowFonts.h"

namespace
{
QFont GothicBold(int pixels)
{
    QFont font(QString::fromUtf8(kWindowFace));
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}
} // namespace

QFont WindowFont()
{
    return GothicBold(kWindowFontPixels);
}

QFont SmallFont()
{
    return GothicBold(kSmallFontPixels);
}
