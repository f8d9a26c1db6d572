#include "app/EntryRoutine.h"

#include "app/StartupEnd.h"
#include "app/Timer_1.h"
#include "platform/Application.h"
#include "platform/Exception.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

int QuorvelMain(TApplication& application)
{
    // Qt has no pixel format for a screen of fewer than 15 bits a pixel (an
    // X server of depth 8): nothing of the window could be painted, and
    // Qt's own widgets crash trying.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr && screen->depth() < 15) {
        std::fprintf(
            stderr, "quorvel: the screen has %d bits a pixel; the window needs at least 15.\n", screen->depth());
        return 1;
    }
    try {
        application.Initialize();
        application.SetTitle(QStringLiteral("Quorvel"));
        application.CreateForm(FTimer);
        application.Run();
    } catch (const Exception& error) {
        application.ShowException(error);
    } catch (const StartupEnd& end) {
        return end.status;
    }
    return 0;
}
