#include "app/FontSubstitutes.h"

#include "app/WindowFonts.h"

#include <QFont>
#include <QStringList>

void RegisterGothicSubstitutes()
{
    // A list already registered is kept, so a second call adds no duplicates.
    const QString face = QString::fromUtf8(kWindowFace);
    if (!QFont::substitutes(face).isEmpty())
        return;
    QFont::insertSubstitutions(face,
        {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("VL Gothic"),
            QStringLiteral("TakaoGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
}
