/*
 * Puts a timing callback between SDL and whoever opens a sound output. StandInFor swaps the
 * looked-up SDL_OpenAudioDevice for WatchedOpen, which keeps the caller's callback and gives SDL
 * WatchedFeed instead. WatchedFeed runs the real callback, then notes the times that HandedOver
 * later copies out. SDL's audio thread and the bench's thread share these records under one mutex.
 */
#include "bench/HandedOver.h"

#include "tests/alarm/SdlStandIn.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>

namespace
{

using bench::Clock;

// One output's callback as the device gave it, and what it has handed over.
struct Watched {
    SDL_AudioCallback callback = nullptr;
    void* userdata = nullptr;
    // All of the following under `mutex`.
    Uint8 silence = 0;
    bench::SampleTimes times;
    std::optional<Clock::time_point> lastAsked; // from PlayNow on
};

std::mutex mutex;
// Every output's, for the whole process: one left behind may still call.
std::deque<Watched> outputs;

using Open = decltype(&::SDL_OpenAudioDevice);
std::atomic<Open> sdlOpen{nullptr};

void WatchedFeed(void* self, Uint8* out, int length)
{
    auto& watched = *static_cast<Watched*>(self);
    // Runs before the lock is taken, so filling the buffer never waits for a reader of the times.
    watched.callback(watched.userdata, out, length);
    const auto now = Clock::now();
    const std::lock_guard lock(mutex);
    const Uint8 silence = watched.silence;
    // One byte unlike the silence value makes the whole buffer count as sound.
    if (std::any_of(out, out + std::max(length, 0), [silence](Uint8 byte) { return byte != silence; })) {
        if (!watched.times.first)
            watched.times.first = now;
        watched.times.last = now;
    }
    // Unset until PlayNow. With PlayNow at 0 ms and requests at 10, 30 and 35, the longest silence
    // is 20 ms.
    if (watched.lastAsked) {
        watched.times.longestSilence = std::max(watched.times.longestSilence, now - *watched.lastAsked);
        watched.lastAsked = now;
    }
}

SDL_AudioDeviceID WatchedOpen(
    const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int allowedChanges)
{
    Watched* watched = nullptr;
    {
        const std::lock_guard lock(mutex);
        // A deque growing at its end leaves its elements in place, so the pointer SDL holds stays
        // valid.
        watched = &outputs.emplace_back();
        watched->callback = desired->callback;
        watched->userdata = desired->userdata;
    }
    SDL_AudioSpec wrapped = *desired;
    wrapped.callback = &WatchedFeed;
    wrapped.userdata = watched;
    // SDL opens the output paused: no callback before the silence is known.
    const SDL_AudioDeviceID id = sdlOpen.load()(device, capture, &wrapped, obtained, allowedChanges);
    // The caller gets its own callback back, not the wrapper.
    if (id != 0 && obtained != nullptr) {
        obtained->callback = desired->callback;
        obtained->userdata = desired->userdata;
        const std::lock_guard lock(mutex);
        watched->silence = obtained->silence;
    }
    return id;
}

} // namespace

void* alarm_test::StandInFor(const char* name, void* found)
{
    if (found == nullptr || std::strcmp(name, "SDL_OpenAudioDevice") != 0)
        return found;
    sdlOpen = reinterpret_cast<Open>(found);
    return reinterpret_cast<void*>(&WatchedOpen);
}

namespace bench
{

void PlayNow()
{
    const std::lock_guard lock(mutex);
    if (!outputs.empty())
        outputs.back().lastAsked = Clock::now();
}

SampleTimes HandedOver()
{
    const std::lock_guard lock(mutex);
    return outputs.empty() ? SampleTimes{} : outputs.back().times;
}

} // namespace bench
