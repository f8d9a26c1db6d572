#include "tests/alarm/SlowClose.h"

#include <SDL.h>
#include <atomic>
#include <dlfcn.h>
#include <thread>

namespace
{

std::atomic<long long> closeDelayMs{0};

} // namespace

namespace alarm_test
{

SlowClose::SlowClose(std::chrono::milliseconds delay)
{
    closeDelayMs = delay.count();
}

SlowClose::~SlowClose()
{
    closeDelayMs = 0;
}

} // namespace alarm_test

// The executable's own definition comes before SDL's library: the device's
// calls end here, and SDL's own are found behind it.
void SDL_CloseAudioDevice(SDL_AudioDeviceID device)
{
    using Close = void (*)(SDL_AudioDeviceID);
    static const auto sdlClose = reinterpret_cast<Close>(::dlsym(RTLD_NEXT, "SDL_CloseAudioDevice"));
    const long long delay = closeDelayMs.load(); // as it was when the close began
    sdlClose(device);
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
}
