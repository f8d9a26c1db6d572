#include "desktop/DisplaySetup.h"

#include <QList>
#include <cmath>

QByteArray WholeScaleFactor(QByteArrayView factor)
{
    bool ok = false;
    const double value = factor.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return factor.toByteArray();
    const double whole = std::max(1.0, std::round(value));
    // No factor that Qt would take is anywhere near the range of an int.
    return QByteArray::number(std::min(whole, 1000.0), 'f', 0);
}

QByteArray WholeScreenScaleFactors(QByteArrayView factors)
{
    QList<QByteArray> entries = factors.toByteArray().split(';');
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.lastIndexOf('=');
        entry = entry.left(equals + 1) + WholeScaleFactor(QByteArrayView(entry).sliced(equals + 1));
    }
    return entries.join(';');
}

bool RunThroughXWayland(QByteArrayView chosenPlatform, QByteArrayView waylandDisplay, QByteArrayView x11Display)
{
    return chosenPlatform.isEmpty() && !waylandDisplay.isEmpty() && !x11Display.isEmpty();
}
