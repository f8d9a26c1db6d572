/*
 * Carries the time values between the window's controls and the shared AdjustTime and RemainTime,
 * reaching the window only through TimeControls. Values going out are formatted as text; entries
 * coming in are parsed and clamped before they are stored.
 */
#include "core/TimeDisplay.h"

#include "core/EntryReading.h"
#include "core/TimeTexts.h"
#include "core/TimeValues.h"

void ShowAdjust(TimeControls& controls)
{
    controls.SetText(TimeControl::ETimeH, EnteredText(AdjustTime.hours));
    controls.SetText(TimeControl::ETimeM, EnteredText(AdjustTime.minutes));
    controls.SetText(TimeControl::ETimeS, EnteredText(AdjustTime.seconds));
}

void ShowRemain(TimeControls& controls)
{
    controls.SetText(TimeControl::LTimeH, RemainText(RemainTime.hours));
    controls.SetText(TimeControl::LTimeM, RemainText(RemainTime.minutes));
    controls.SetText(TimeControl::LTimeS, RemainText(RemainTime.seconds));
    controls.SetText(TimeControl::LTimeMS, RemainHundredthsText(RemainTime.milliseconds));
}

std::int32_t ReadTimeEdit(TimeControls& controls, TimeControl box)
{
    const std::int32_t maximum = controls.Tag(box);
    const std::int32_t entered = ParseEnteredNumber(controls.Text(box));
    const std::int32_t value = ClampEntered(entered, maximum);
    // Compares numbers, not texts: with a Tag of 59, "75" is rewritten as "59", while "007" and
    // "abc" (read as 0) stay as typed.
    if (value != entered)
        controls.SetText(box, EnteredText(value));
    return value;
}

void ReadAdjust(TimeControls& controls)
{
    AdjustTime.hours = ReadTimeEdit(controls, TimeControl::ETimeH);
    AdjustTime.minutes = ReadTimeEdit(controls, TimeControl::ETimeM);
    AdjustTime.seconds = ReadTimeEdit(controls, TimeControl::ETimeS);
}
