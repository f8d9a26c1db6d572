/*
 * Counts RemainTime down from AdjustTime, tick by tick. CountStart loads the duration and takes
 * the first clock reading; CountTick then either takes its step from the milliseconds or borrows
 * from the next larger field. CountStop hands the whole seconds left back to AdjustTime, so a
 * later CountStart goes on from there.
 */
#include "core/CountdownEngine.h"

#include "core/TimeValues.h"

std::int32_t MeasuredStep = 0;
std::uint32_t LastTickTime = 0;

bool CountStart(bool measured, MillisecondClock clock)
{
    if (AdjustTime.hours == 0 && AdjustTime.minutes == 0 && AdjustTime.seconds == 0)
        return false;
    MeasuredStep = measured ? 1 : 0;
    RemainTime = {AdjustTime.hours, AdjustTime.minutes, AdjustTime.seconds, 0};
    LastTickTime = clock();
    return true;
}

bool CountTick(MillisecondClock clock)
{
    std::int32_t step = kFixedStepMs;
    if (MeasuredStep == 1) {
        const std::uint32_t now = clock();
        // Wrapping difference, read as signed: a wrap of the clock still
        // gives the elapsed milliseconds.
        step = static_cast<std::int32_t>(now - LastTickTime);
        // Moves on by the full gap even when the step is capped below: after a 1000 ms gap the
        // count takes at most 300, and later ticks do not catch up the rest.
        LastTickTime = now;
    }
    if (step > kStepCapMs)
        step = kStepCapMs;

    if (RemainTime.milliseconds > 0) {
        // 64-bit so that a far-negative measured step cannot overflow.
        const std::int64_t left = std::int64_t{RemainTime.milliseconds} - step;
        if (left >= 0) {
            RemainTime.milliseconds = static_cast<std::int32_t>(left);
            return false;
        }
    }

    // Reached when the milliseconds are 0 or smaller than the step. The borrow ignores the step's
    // size: 2.005 s less 10 ms becomes 1.999 s.
    if (RemainTime.seconds > 0) {
        --RemainTime.seconds;
        RemainTime.milliseconds = kMillisecondsAfterBorrow;
        return false;
    }
    if (RemainTime.minutes > 0) {
        --RemainTime.minutes;
        RemainTime.seconds = kSixtiethAfterBorrow;
        RemainTime.milliseconds = kMillisecondsAfterBorrow;
        return false;
    }
    if (RemainTime.hours > 0) {
        --RemainTime.hours;
        RemainTime.minutes = kSixtiethAfterBorrow;
        RemainTime.seconds = kSixtiethAfterBorrow;
        RemainTime.milliseconds = kMillisecondsAfterBorrow;
        return false;
    }
    RemainTime = {};
    return true;
}

void CountStop()
{
    RemainTime.milliseconds = 0;
    AdjustTime = {RemainTime.hours, RemainTime.minutes, RemainTime.seconds};
}
