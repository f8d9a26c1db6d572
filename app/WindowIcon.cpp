/*
 * Wraps a built-in XPM array in an icon.
 */
#include "app/WindowIcon.h"

#include <QPixmap>

namespace
{
#include "data/quorvel.xpm"
} // namespace

QIcon WindowIcon()
{
    // QPixmap needs the application object constructed first.
    return QIcon(QPixmap(quorvel));
}
