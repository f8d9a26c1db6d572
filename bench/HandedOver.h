#pragma once

#include <chrono>
#include <optional>

// When the sound output took the sound from the wave-audio device, seen at
// SDL's audio callback: in a bench built with HandedOver.cpp, the device
// finds a stand-in for SDL_OpenAudioDevice (tests/alarm/SdlStandIn.h) that
// wraps the callback the device hands to SDL. For the output opened last.
namespace bench
{

using Clock = std::chrono::steady_clock;

struct SampleTimes {
    // The first and the last time the output took sound, not silence.
    std::optional<Clock::time_point> first, last;
    // The longest the output went without asking for sound, from PlayNow on.
    Clock::duration longestSilence{};
};

// Marks the moment the device is told to play, just before its Play: the
// output's silence counts from here.
void PlayNow();
// What the output opened last has taken so far.
SampleTimes HandedOver();

} // namespace bench
