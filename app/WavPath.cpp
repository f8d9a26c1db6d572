/*
 * Defines the one shared path buffer, zero-filled before any constructor runs.
 */
#include "app/WavPath.h"

char WavPath[kWavPathSize] = {};
