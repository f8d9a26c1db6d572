// How closely a count in the real window follows real time: the window is
// built as the program builds it, the duration typed into its boxes and
// Start clicked, and the real time from the click to the moment the window
// calls for the alarm is compared with the entered duration. Prints figures,
// asserts nothing.
//
// The window is handed an alarm that notes the moment and ends the run
// instead of sounding.
//
// Usage: quorvel_timing_bench [SECONDS] [-NT]
//   SECONDS  the duration to enter (default 60, at most 23:59:59)
//   -NT      handed on to the window as its command line: the fixed 10 ms step

#include "app/Timer_1.h"
#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/MenuItem.h"

#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// What the run observed.
struct Observed {
    std::optional<Clock::time_point> alarm;
    long ticks = 0;
    std::optional<Clock::time_point> lastTick;
    Clock::duration longestGap{};
};
Observed observed;

// The program's own application object, but with the program file where
// the build puts it, so that the window finds the real sound beside it.
class BenchApplication : public TApplication
{
public:
    BenchApplication(int& argc, char** argv)
        : TApplication(argc, argv)
    {
    }
    std::string ExeName() const override { return QUORVEL_PROGRAM_FILE; }
};

} // namespace

int main(int argc, char** argv)
{
    int seconds = 60;
    bool fixedStep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-NT") == 0)
            fixedStep = true;
        else
            seconds = std::clamp(std::atoi(argv[i]), 1, 23 * 3600 + 59 * 60 + 59);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::string programName = argv[0];
    std::string fixedSwitch = "-NT";
    std::vector<char*> windowArguments{programName.data()};
    if (fixedStep)
        windowArguments.push_back(fixedSwitch.data());
    int windowArgumentCount = static_cast<int>(windowArguments.size());
    windowArguments.push_back(nullptr);

    BenchApplication application(windowArgumentCount, windowArguments.data());
    application.Initialize();
    application.SetTitle(QStringLiteral("Quorvel"));
    application.CreateForm(FTimer);

    Clock::time_point started;
    QTimer::singleShot(0, &application, [&] {
        TFTimer& window = *FTimer;
        window.AlarmPlayback = [](TMediaPlayer&, const char*) {
            if (!observed.alarm)
                observed.alarm = Clock::now();
            QCoreApplication::quit();
        };
        QObject::connect(window.Timer1, &QTimer::timeout, &application, [] {
            const auto now = Clock::now();
            if (observed.lastTick)
                observed.longestGap = std::max(observed.longestGap, now - *observed.lastTick);
            observed.lastTick = now;
            ++observed.ticks;
        });
        window.ETimeH->setText(QString::number(seconds / 3600));
        window.ETimeM->setText(QString::number(seconds / 60 % 60));
        window.ETimeS->setText(QString::number(seconds % 60));
        started = Clock::now();
        window.BtGo->click();
    });
    // A count that never reaches its alarm ends the run all the same.
    QTimer::singleShot(std::chrono::seconds(2 * seconds + 10), &application, [] { QCoreApplication::quit(); });
    application.Run();

    const char* mode = FTimer->WinF->Checked() ? "measured step" : "fixed 10 ms step";
    if (!observed.alarm) {
        std::printf(
            "%-16s %6d s entered: no alarm within %d s (%ld ticks)\n", mode, seconds, 2 * seconds + 10, observed.ticks);
        return 1;
    }
    const double real = Milliseconds(*observed.alarm - started) / 1000.0;
    std::printf("%-16s %6d s entered: Start -> alarm %9.3f s, ratio real/entered %.5f; %ld ticks, %.2f ms apart "
                "on average, longest gap %.1f ms\n",
        mode, seconds, real, real / seconds, observed.ticks,
        1000.0 * real / static_cast<double>(std::max(observed.ticks, 1L)), Milliseconds(observed.longestGap));
    return 0;
}
