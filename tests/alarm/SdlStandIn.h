#pragma once

// SDL's functions as the program finds them, one of them taken over by the
// executable. Built from SdlStandIn.cpp among its sources and linked with
// -Wl,--wrap=dlsym, an executable's own code looks functions up with dlsym
// through StandInFor (the linker wraps dlsym for that code alone; SDL, Qt and
// the other libraries look up as usual). Each such executable defines
// StandInFor.
namespace alarm_test
{

// What a lookup of `name` that found `found` (null: not found) hands back:
// `found` itself, or a function of the executable's own with SDL's
// signature, which does what SDL's does and more.
void* StandInFor(const char* name, void* found);

} // namespace alarm_test
