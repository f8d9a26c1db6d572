#include "app/EntryRoutine.h"

#include "app/Timer_1.h"
#include "platform/Application.h"
#include "platform/Exception.h"

int QuorvelMain(TApplication& application)
{
    try {
        application.Initialize();
        application.SetTitle(QStringLiteral("Quorvel"));
        application.CreateForm(FTimer);
        application.Run();
    } catch (const Exception& error) {
        application.ShowException(error);
    }
    return 0;
}
