#include "platform/WaveAudioDevice.h"

#include "platform/EMCIDeviceError.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// How the alarm shows in the desktop's sound mixer.
constexpr const char* kApplicationName = "Quorvel";
constexpr const char* kStreamName = "Alarm";

// After the last sample the output must ask for this many whole buffers of
// silence before the sound counts as played: when it asks for the first, the
// buffer holding the last sample has only just gone to the device; when it
// asks for the second, that buffer has played out.
constexpr int kTailBuffers = 2;

// Output buffers of about 10 ms: short enough that closing the output (which
// lets a couple of buffers drain) costs no noticeable time. A whole number of
// milliseconds where the rate allows, since SDL paces its file and null
// outputs by sleeping whole milliseconds per buffer. Otherwise the smallest
// power of two that lasts 10 ms, down to one frame: a file at a few hertz
// would otherwise get buffers of many seconds, and the alarm would keep the
// window for two of them after its sound.
Uint16 BufferFrames(int frequency)
{
    for (const long long ms : {10, 20, 40}) {
        const long long frames = frequency * ms;
        if (frames % 1000 == 0 && frames / 1000 <= 8192)
            return static_cast<Uint16>(frames / 1000);
    }
    Uint16 frames = 1;
    while (frames < 8192 && frames * 100LL < frequency)
        frames = static_cast<Uint16>(frames * 2);
    return frames;
}

// The text SDL left for the last failure, or the one for a failure it did not describe.
EMCIDeviceError DeviceError()
{
    const char* text = SDL_GetError();
    return EMCIDeviceError(text != nullptr && *text != '\0' ? text : "原因不明のｴﾗｰ");
}

// SDL's loader allocates as much as a chunk header claims before it reads
// the chunk, so a few bytes claiming a 2 GB "data" chunk would make the
// alarm take 2 GB. A chunk that claims more than the file still holds is cut
// down to what is there, which is how the loader treats a truncated file
// anyway. The walk follows the loader's: chunks from the 12th byte on after a
// "RIFF" header, from the 4th when the file starts with "WAVE" (which the
// loader also takes), each padded to an even length.
void BoundChunkSizes(std::vector<Uint8>& file)
{
    std::size_t at = 0;
    if (file.size() >= 12 && std::memcmp(file.data(), "RIFF", 4) == 0)
        at = 12;
    else if (file.size() >= 4 && std::memcmp(file.data(), "WAVE", 4) == 0)
        at = 4;
    else
        return;
    while (at + 8 <= file.size()) {
        Uint8* size = file.data() + at + 4;
        const std::uint64_t claimed
            = Uint32{size[0]} | Uint32{size[1]} << 8 | Uint32{size[2]} << 16 | Uint32{size[3]} << 24;
        const std::size_t held = file.size() - (at + 8);
        if (claimed > held) {
            const auto cut = static_cast<Uint32>(held);
            for (int i = 0; i < 4; ++i)
                size[i] = static_cast<Uint8>(cut >> (8 * i));
            return;
        }
        at += 8 + claimed + (claimed & 1);
    }
}

// Reads the whole file at `path` and decodes it with SDL's loader, which
// then holds no more than the file does. False, with SDL's words on it left
// for DeviceError, when the file cannot be opened or read as a WAV file.
bool LoadWave(const std::string& path, SDL_AudioSpec& spec, Uint8*& samples, Uint32& length)
{
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::vector<Uint8> bytes;
    std::vector<Uint8> block(65536);
    std::size_t got = 0;
    while ((got = SDL_RWread(file, block.data(), 1, block.size())) > 0) {
        bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
        if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
            SDL_RWclose(file);
            SDL_SetError("%s is too large for a WAV file", path.c_str());
            return false;
        }
    }
    if (bytes.empty()) // the loader's own words on an empty file
        return SDL_LoadWAV_RW(file, 1, &spec, &samples, &length) != nullptr;
    SDL_RWclose(file);
    BoundChunkSizes(bytes);
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return memory != nullptr && SDL_LoadWAV_RW(memory, 1, &spec, &samples, &length) != nullptr;
}

// Shuts SDL down entirely once nothing of it is in use, so no hints, threads
// or connections outlive the alarm.
void QuitAudio()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

} // namespace

WaveAudioDevice::AudioSystem::AudioSystem()
{
    // SDL's handlers for SIGINT and SIGTERM would turn Ctrl+C and a plain
    // terminate into events nobody reads; the program ends on them as usual.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, kApplicationName);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kApplicationName);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kStreamName);
    SDL_ClearError();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        const EMCIDeviceError error = DeviceError();
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
        throw error;
    }
}

WaveAudioDevice::AudioSystem::~AudioSystem()
{
    QuitAudio();
}

void WaveAudioDevice::FreeSound::operator()(std::uint8_t* samples) const
{
    SDL_FreeWAV(samples);
}

WaveAudioDevice::WaveAudioDevice(const std::string& path)
{
    SDL_AudioSpec wanted{};
    Uint8* samples = nullptr;
    SDL_ClearError();
    if (!LoadWave(path, wanted, samples, soundBytes_))
        throw DeviceError();
    sound_.reset(samples);

    // The output takes the file's own format; SDL converts for the hardware.
    wanted.samples = BufferFrames(wanted.freq);
    wanted.callback = &WaveAudioDevice::Feed;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    SDL_ClearError();
    id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id_ == 0)
        throw DeviceError();
    silence_ = obtained.silence;
}

WaveAudioDevice::~WaveAudioDevice()
{
    SDL_CloseAudioDevice(id_);
}

void WaveAudioDevice::Rewind()
{
    SDL_LockAudioDevice(id_);
    position_ = 0;
    buffersAfterEnd_ = 0;
    handedOver_ = {};
    {
        const std::lock_guard lock(endMutex_);
        ended_ = false;
    }
    SDL_UnlockAudioDevice(id_);
}

void WaveAudioDevice::Play()
{
    SDL_LockAudioDevice(id_);
    playing_ = true;
    SDL_UnlockAudioDevice(id_);
    SDL_PauseAudioDevice(id_, 0);
}

bool WaveAudioDevice::IsPlaying() const
{
    SDL_LockAudioDevice(id_);
    const bool playing = playing_ && buffersAfterEnd_ < kTailBuffers;
    SDL_UnlockAudioDevice(id_);
    return playing;
}

void WaveAudioDevice::AwaitEnd(std::chrono::milliseconds atMost) const
{
    std::unique_lock lock(endMutex_);
    endReached_.wait_for(lock, atMost, [this] { return ended_; });
}

WaveAudioDevice::SampleTimes WaveAudioDevice::HandedOver() const
{
    SDL_LockAudioDevice(id_);
    const SampleTimes times = handedOver_;
    SDL_UnlockAudioDevice(id_);
    return times;
}

// SDL's audio thread asks for the next `length` bytes of output.
void WaveAudioDevice::Feed(void* self, std::uint8_t* out, int length)
{
    auto& device = *static_cast<WaveAudioDevice*>(self);
    const auto wanted = static_cast<std::uint32_t>(std::max(length, 0));
    std::uint32_t copied = 0;
    if (device.playing_) {
        copied = std::min(wanted, device.soundBytes_ - device.position_);
        if (copied > 0) {
            std::memcpy(out, device.sound_.get() + device.position_, copied);
            const auto now = std::chrono::steady_clock::now();
            if (device.position_ == 0)
                device.handedOver_.first = now;
            if (device.position_ + copied == device.soundBytes_)
                device.handedOver_.last = now;
        }
        device.position_ += copied;
        if (copied == 0 && device.buffersAfterEnd_ < kTailBuffers && ++device.buffersAfterEnd_ == kTailBuffers) {
            {
                const std::lock_guard lock(device.endMutex_);
                device.ended_ = true;
            }
            device.endReached_.notify_all();
        }
    }
    std::memset(out + copied, device.silence_, wanted - copied);
}
