// Any bytes that lie where the alarm sound is expected must either load
// through the sound file's bounded stream into SDL's WAV loader, or be
// refused with SDL's words. Nothing else may happen: no crash, no leak, no
// unbounded allocation (a claimed chunk size must never become one).
//
// The bytes go into an anonymous in-memory file that the sound file opens by
// its /proc/self/fd path, just as the device opens the real sound by its path.
#include "platform/SdlLibrary.h"
#include "platform/SoundFile.h"

#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

// An anonymous file holding `data`, closed with the object.
class MemoryFile
{
public:
    MemoryFile(const std::uint8_t* data, std::size_t size)
        : fd_(memfd_create("quorvel-wave", MFD_CLOEXEC))
    {
        if (fd_ < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        std::size_t written = 0;
        while (written < size) {
            const ssize_t n = write(fd_, data + written, size - written);
            if (n <= 0) {
                std::perror("write");
                std::abort();
            }
            written += static_cast<std::size_t>(n);
        }
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

// SDL's library as the device loads it; the target links SDL too, so this
// is the same library its own calls go to.
const SdlLibrary& Sdl()
{
    static const SdlLibrary* const sdl = [] {
        std::string why;
        const SdlLibrary* loaded = SdlLibrary::Load(why);
        if (loaded == nullptr) {
            std::fprintf(stderr, "%s\n", why.c_str());
            std::abort();
        }
        return loaded;
    }();
    return *sdl;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const MemoryFile file(data, size);
    SoundFile sound(Sdl());
    if (!sound.Open(file.Path()))
        std::abort(); // a regular file that is there always opens
    SDL_RWops* stream = sound.Stream();
    if (stream == nullptr)
        std::abort();
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV_RW(stream, 1, &spec, &samples, &bytes) == nullptr) {
        if (*SDL_GetError() == '\0')
            std::abort(); // refused without a word
        return 0;
    }
    if (bytes > 0 && samples == nullptr)
        std::abort();
    SDL_FreeWAV(samples);
    return 0;
}
