/*
 * Asks Qt for the primary screen; without one the rectangle is empty.
 */
#include "platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

QRect PrimaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}
