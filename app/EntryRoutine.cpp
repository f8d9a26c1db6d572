/*
 * Runs start-up and the message loop in one try block, so an Exception ends in a box and
 * StartupEnd in an exit status.
 */
#include "app/EntryRoutine.h"

#include "app/StartupEnd.h"
#include "app/Timer_1.h"
#include "platform/Application.h"
#include "platform/Exception.h"

int QuorvelMain(TApplication& application)
{
    try {
        application.Initialize();
        application.SetTitle(QStringLiteral("Quorvel"));
        // A StartupEnd from the window's constructor skips Run.
        application.CreateForm(FTimer);
        application.Run();
    } catch (const Exception& error) {
        application.ShowException(error);
    } catch (const StartupEnd& end) {
        return end.status;
    }
    return 0;
}
