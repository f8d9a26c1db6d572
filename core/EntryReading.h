#pragma once

#include <cstdint>
#include <string_view>

// The number an entry text stands for, read the way C's atol reads: leading
// white space (space, \t, \n, \v, \f, \r only), one optional sign, then
// decimal digits up to the first non-digit. No digits gives 0. A digit string
// too long for 32 bits saturates at INT32_MIN / INT32_MAX.
std::int32_t ParseEnteredNumber(std::string_view text);

// An entered number kept within 0..maximum.
std::int32_t ClampEntered(std::int32_t value, std::int32_t maximum);
