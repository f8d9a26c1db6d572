/*
 * Asks Qt for its xcb connection afresh on each call, giving null while no QGuiApplication exists.
 */
#include "desktop/XConnection.h"

#include <QGuiApplication>

xcb_connection_t* XConnection()
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}
