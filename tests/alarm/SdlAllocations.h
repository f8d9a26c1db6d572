#pragma once

#include <cstddef>

// SDL's own allocator, wrapped to remember the largest single request: a
// sound file must never make SDL ask for more than it holds.
namespace alarm_test
{

// Wraps SDL's allocator; false when SDL has allocated already (call it before
// anything of SDL runs, in initTestCase).
bool NoteSdlAllocations();
// The largest single request since the last reset.
std::size_t LargestSdlRequest();
void ResetLargestSdlRequest();

} // namespace alarm_test
