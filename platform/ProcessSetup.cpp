#include "platform/ProcessSetup.h"

#include "desktop/DisplaySetup.h"
#include "desktop/SessionBus.h"
#include "desktop/StandardStreams.h"
#include "platform/WaveAudioDevice.h"

#include <QGuiApplication>

void PrepareProcess()
{
    OpenClosedStandardStreams();
    KeepWritesToAGonePipeHarmless();
    // The window is designed in pixels: it follows the desktop's scale in
    // whole steps only, however the desktop passes the scale on.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "Round");
    const auto setOrUnset = [](const char* name, const QByteArray& value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        setOrUnset("QT_SCALE_FACTOR", WholeScaleFactor(qgetenv("QT_SCALE_FACTOR")));
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        setOrUnset("QT_SCREEN_SCALE_FACTORS", WholeScreenScaleFactors(qgetenv("QT_SCREEN_SCALE_FACTORS")));
    // XWayland first; should its display not answer, a native window rather
    // than none.
    if (RunThroughXWayland(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // The window repaints a small field 100 times a second while it counts.
    // Through shared memory each repaint first waits for the X server to
    // finish the last one (a round trip, and a second thread woken by its
    // reply); a few hundred pixels travel as cheaply in the request itself.
    // The GLib event loop adds its own bookkeeping to every wake-up and
    // nothing here needs it. A user's own setting of either is kept.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    // Qt's D-Bus support at start-up and SDL's at the alarm would otherwise
    // start a bus daemon that stays behind after the program.
    KeepFromStartingASessionBus();
    WaveAudioDevice::PrepareProcess();
}
