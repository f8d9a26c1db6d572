/*
 * Builds both window fonts from one shared face, so they differ only in pixel size.
 */
#include "app/WindowFonts.h"

#include "desktop/FontList.h"

#include <QStringList>

namespace
{
QFont GothicBold(int pixels)
{
    QFont font(WindowFace());
    font.setPixelSize(pixels);
    font.setBold(true);
    // Steers Qt towards a fixed-width family when the face itself cannot be matched.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}
} // namespace

QString WindowFace()
{
    // Initialised on the first call only; later calls skip the desktop lookup and return the same
    // face.
    static const QString face = [] {
        QStringList standIns;
        for (const char* standIn : kWindowFaceStandIns)
            standIns.append(QString::fromUtf8(standIn));
        const QString found = FirstFaceOnDesktop(standIns);
        return found.isEmpty() ? QString::fromUtf8(kWindowFace) : found;
    }();
    return face;
}

QFont WindowFont()
{
    return GothicBold(kWindowFontPixels);
}

QFont SmallFont()
{
    return GothicBold(kSmallFontPixels);
}
