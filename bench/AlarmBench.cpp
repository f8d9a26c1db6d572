// What a two-second alarm costs: processor time while PlayAlarm waits for the
// sound to end, compared with waiting in a loop that reads the device's mode
// without pausing; the time from the call to the first sample going to the
// output; and how long the final close takes. Prints figures, asserts nothing.
//
// Runs on SDL's file output into /dev/null, which paces itself like a sound
// card; set SDL_AUDIODRIVER (pulseaudio, pipewire, alsa) to measure on a real
// one. Usage: quorvel_alarm_bench [RUNS]

#include "alarm/PlayAlarm.h"
#include "bench/HandedOver.h"
#include "platform/MediaPlayer.h"
#include "platform/WaveAudioDevice.h"
#include "tools/WaveFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kRate = 44100;
constexpr double kSoundSeconds = 2.0;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double CpuMilliseconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::vector<std::int16_t> TwoSecondTone()
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kSoundSeconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate)));
    return samples;
}

// The alarm as first written: the same steps, with the mode read in a tight loop.
void BusyPollAlarm(TMediaPlayer& player, const char* path)
{
    player.SetWait(true);
    player.Close();
    player.SetFileName(path);
    player.Open();
    player.Rewind();
    player.Play();
    while (player.Mode() == TMPModes::mpPlaying) { }
    player.Close();
}

struct Cost {
    double wall = 0, process = 0, thread = 0;
};

Cost Measure(const std::function<void()>& alarm)
{
    const double process = CpuMilliseconds(RUSAGE_SELF);
    const double thread = CpuMilliseconds(RUSAGE_THREAD);
    const auto start = Clock::now();
    alarm();
    return {Milliseconds(Clock::now() - start), CpuMilliseconds(RUSAGE_SELF) - process,
        CpuMilliseconds(RUSAGE_THREAD) - thread};
}

struct Timing {
    double firstSample = -1, lastSampleToEnd = -1, close = 0;
};

// The alarm's steps on the device itself, with the times the output took
// its first and last sample.
Timing TimeTheDevice(const std::string& path)
{
    Timing t;
    const auto start = Clock::now();
    auto device = std::make_unique<WaveAudioDevice>(path);
    device->Rewind();
    bench::PlayNow();
    device->Play();
    while (device->IsPlaying())
        device->AwaitEnd(std::chrono::milliseconds(50));
    const auto ended = Clock::now();
    const bench::SampleTimes handed = bench::HandedOver();
    device.reset();
    t.close = Milliseconds(Clock::now() - ended);
    if (handed.first)
        t.firstSample = Milliseconds(*handed.first - start);
    if (handed.last)
        t.lastSampleToEnd = Milliseconds(ended - *handed.last);
    return t;
}

void PrintCost(const char* name, const std::vector<Cost>& runs)
{
    for (std::size_t i = 0; i < runs.size(); ++i)
        std::printf("%-20s run %zu: wall %7.1f ms, process CPU %7.1f ms (%5.1f %% of one core), calling thread "
                    "%7.1f ms\n",
            name, i + 1, runs[i].wall, runs[i].process, 100.0 * runs[i].process / runs[i].wall, runs[i].thread);
}

} // namespace

int main(int argc, char** argv)
{
    WaveAudioDevice::PrepareProcess();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const auto dir = std::filesystem::temp_directory_path() / ("quorvel-alarm-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string sound = (dir / "alarm.wav").string();
    if (!WriteWholeFile(sound, WaveFileBytes(1, kRate, TwoSecondTone()))) {
        std::fprintf(stderr, "cannot write %s\n", sound.c_str());
        return 1;
    }
    if (std::getenv("SDL_AUDIODRIVER") == nullptr) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }
    std::printf("two-second alarm (16-bit mono 44.1 kHz) on SDL's '%s' output, %d runs each\n",
        std::getenv("SDL_AUDIODRIVER"), runs);

    try {
        std::vector<Cost> sleeping, busy;
        for (int i = 0; i < runs; ++i)
            sleeping.push_back(Measure([&] {
                TMediaPlayer player;
                PlayAlarm(player, sound.c_str());
            }));
        for (int i = 0; i < runs; ++i)
            busy.push_back(Measure([&] {
                TMediaPlayer player;
                BusyPollAlarm(player, sound.c_str());
            }));
        std::vector<Timing> timings;
        for (int i = 0; i < runs; ++i)
            timings.push_back(TimeTheDevice(sound));

        PrintCost("PlayAlarm", sleeping);
        PrintCost("busy poll", busy);
        for (std::size_t i = 0; i < timings.size(); ++i)
            std::printf("device timing  run %zu: call -> first sample to the output %6.1f ms, last sample -> "
                        "mode stops playing %5.1f ms, final close %5.1f ms\n",
                i + 1, timings[i].firstSample, timings[i].lastSampleToEnd, timings[i].close);
    } catch (const EMCIDeviceError& error) {
        std::fprintf(stderr, "the alarm failed: %s\n", error.what());
        std::filesystem::remove_all(dir);
        return 1;
    }
    std::filesystem::remove_all(dir);
    return 0;
}
