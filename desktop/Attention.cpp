#include "desktop/Attention.h"

#include "desktop/XConnection.h"

#include <QApplication>
#include <xcb/xcb.h>

void AskForAttention(QWidget& window)
{
    // No time limit: the request stands until the window is activated.
    QApplication::alert(&window, 0);
    // Qt writes its X requests out only when the event loop goes to wait.
    // Elsewhere the request is left to the platform.
    if (xcb_connection_t* connection = XConnection())
        xcb_flush(connection);
}
