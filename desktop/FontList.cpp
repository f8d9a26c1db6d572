#include "desktop/FontList.h"

#include <QFontDatabase>

QString FirstFaceOnDesktop(const QStringList& faces)
{
    // Found in the list rather than asked with hasFamily, so that the face
    // is asked for as the desktop spells it.
    const QStringList families = QFontDatabase::families();
    for (const QString& face : faces)
        for (const QString& family : families)
            if (family.compare(face, Qt::CaseInsensitive) == 0)
                return family;
    return {};
}
