#include "tests/alarm/SdlStandIn.h"

// The linker sends the executable's own calls of dlsym here, and this one's
// on to the C library.
extern "C" void* __real_dlsym(void* handle, const char* name);

extern "C" void* __wrap_dlsym(void* handle, const char* name)
{
    return alarm_test::StandInFor(name, __real_dlsym(handle, name));
}
