#include "desktop/DisplaySetup.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace
{
// Holds a screen's place in a list of factors in order without giving that
// screen a factor: Qt reads it as the factor of a screen with no name, and
// every screen has one. Leaving the entry out instead would hand each later
// factor to the screen before its own.
constexpr char kNoFactorHere[] = "=1";
} // namespace

QByteArray WholeScaleFactor(QByteArrayView factor)
{
    bool ok = false;
    const double value = factor.trimmed().toDouble(&ok);
    // Qt takes a negative or zero factor as it is and then draws no window,
    // or crashes: such a setting counts as none, as does text that is no
    // number.
    if (!ok || !std::isfinite(value) || value <= 0)
        return QByteArray();
    const double whole = std::max(1.0, std::round(value));
    // No factor that Qt would take is anywhere near the range of an int.
    return QByteArray::number(std::min(whole, 1000.0), 'f', 0);
}

QByteArray WholeScreenScaleFactors(QByteArrayView factors)
{
    QList<QByteArray> entries;
    qsizetype upToLastFactor = 0;
    for (const QByteArray& entry : factors.toByteArray().split(';')) {
        const qsizetype equals = entry.lastIndexOf('=');
        const QByteArray whole = WholeScaleFactor(QByteArrayView(entry).sliced(equals + 1));
        if (!whole.isEmpty()) {
            entries.append(entry.left(equals + 1) + whole);
            upToLastFactor = entries.size();
        } else if (equals < 0) {
            entries.append(kNoFactorHere);
        }
        // A named screen's entry without a factor is simply left out.
    }
    // Places after the last factor hold nothing for anyone.
    entries.resize(upToLastFactor);
    return entries.join(';');
}

bool RunThroughXWayland(QByteArrayView chosenPlatform, QByteArrayView waylandDisplay, QByteArrayView x11Display)
{
    return chosenPlatform.isEmpty() && !waylandDisplay.isEmpty() && !x11Display.isEmpty();
}
