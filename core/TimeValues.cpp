/*
 * Defines the time values that the countdown and the display share.
 */
#include "core/TimeValues.h"

TAdjustTime AdjustTime;
TRemainTime RemainTime;
