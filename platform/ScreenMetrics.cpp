#include "platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

QSize PrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() : QSize();
}
