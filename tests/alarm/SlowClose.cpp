/*
 * Puts a delaying wrapper in place of SDL's audio close when that function is looked up by name;
 * the test's thread and the closing thread share just the two atomics.
 */
#include "tests/alarm/SlowClose.h"

#include "tests/alarm/SdlStandIn.h"

#include <SDL.h>
#include <atomic>
#include <cstring>
#include <thread>

namespace
{

std::atomic<long long> closeDelayMs{0};

using Close = void (*)(SDL_AudioDeviceID);
std::atomic<Close> sdlClose{nullptr};

void SlowCloseAudioDevice(SDL_AudioDeviceID device)
{
    const long long delay = closeDelayMs.load(); // as it was when the close began
    sdlClose.load()(device);
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
}

} // namespace

namespace alarm_test
{

SlowClose::SlowClose(std::chrono::milliseconds delay)
{
    closeDelayMs = delay.count();
}

SlowClose::~SlowClose()
{
    // A close already under way keeps the delay it read at its start.
    closeDelayMs = 0;
}

void* StandInFor(const char* name, void* found)
{
    if (found == nullptr || std::strcmp(name, "SDL_CloseAudioDevice") != 0)
        return found;
    // Stored before the wrapper is handed out, so the wrapper never finds it null.
    sdlClose = reinterpret_cast<Close>(found);
    return reinterpret_cast<void*>(&SlowCloseAudioDevice);
}

} // namespace alarm_test
