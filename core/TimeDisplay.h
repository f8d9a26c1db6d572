#pragma once

#include "core/TimeControls.h"

#include <cstdint>

// Writes AdjustTime into ETimeH, ETimeM, ETimeS, in that order.
void ShowAdjust(TimeControls& controls);

// Writes RemainTime into LTimeH, LTimeM, LTimeS, LTimeMS, in that order.
void ShowRemain(TimeControls& controls);

// Reads one entry box, keeps it within 0..Tag and rewrites the box only when
// the value had to change.
std::int32_t ReadTimeEdit(TimeControls& controls, TimeControl box);

// Reads the hours, minutes and seconds boxes into AdjustTime, in that order.
void ReadAdjust(TimeControls& controls);
