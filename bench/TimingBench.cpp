// How closely a count in the real window follows real time: the window is
// built as the program builds it, the duration typed into its boxes and
// Start clicked, and the real time from the click to the moment the window
// calls for the alarm is compared with the entered duration. The drift is
// then taken apart: the part of a step that a borrow drops (the count goes
// from S.ms to (S-1).999, so a step longer than ms + 1 loses the rest), the
// part of a measured step over the 300 ms cap, and what neither explains.
// Prints figures, asserts nothing.
//
// The window is handed an alarm that notes the moment and ends the run
// instead of sounding.
//
// Usage: quorvel_timing_bench [SECONDS] [-NT]
//   SECONDS  the duration to enter (default 60, at most 23:59:59)
//   -NT      handed on to the window as its command line: the fixed 10 ms step

#include "app/Timer_1.h"
#include "core/CountdownEngine.h"
#include "core/TimeValues.h"
#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/MenuItem.h"
#include "platform/ProcessSetup.h"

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
    // The count's own view, after each tick: what was left, and the clock
    // reading of the tick.
    std::int64_t remainingMs = 0;
    std::uint32_t clockMs = 0;
    std::int64_t droppedMs = 0;
    std::int64_t cappedMs = 0;
};
Observed observed;

std::int64_t RemainingMilliseconds()
{
    return ((std::int64_t{RemainTime.hours} * 60 + RemainTime.minutes) * 60 + RemainTime.seconds) * 1000
        + RemainTime.milliseconds;
}

// After a tick: how much of its step the count did not take.
void TakeApartTick()
{
    std::int64_t step = kFixedStepMs;
    if (MeasuredStep == 1) {
        const auto elapsed = static_cast<std::int32_t>(LastTickTime - observed.clockMs);
        observed.clockMs = LastTickTime;
        step = std::min(elapsed, kStepCapMs);
        observed.cappedMs += elapsed - step;
    }
    const std::int64_t remaining = RemainingMilliseconds();
    observed.droppedMs += step - (observed.remainingMs - remaining);
    observed.remainingMs = remaining;
}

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
    PrepareProcess();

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
            TakeApartTick();
        });
        window.ETimeH->setText(QString::number(seconds / 3600));
        window.ETimeM->setText(QString::number(seconds / 60 % 60));
        window.ETimeS->setText(QString::number(seconds % 60));
        started = Clock::now();
        window.BtGo->click();
        observed.remainingMs = RemainingMilliseconds();
        observed.clockMs = LastTickTime;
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
    const double driftMs = Milliseconds(*observed.alarm - started) - 1000.0 * seconds;
    std::printf("%-16s %6d s entered: drift %+.1f ms: %lld ms dropped at borrows, %lld ms over the step cap, "
                "%+.1f ms unexplained (a tick is %d ms)\n",
        mode, seconds, driftMs, static_cast<long long>(observed.droppedMs), static_cast<long long>(observed.cappedMs),
        driftMs - static_cast<double>(observed.droppedMs + observed.cappedMs), kFixedStepMs);
    return 0;
}
