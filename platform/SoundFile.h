#pragma once

#include <SDL_rwops.h>
#include <SDL_stdinc.h>
#include <array>
#include <optional>
#include <string>

struct SdlLibrary;

// The alarm's sound file, open read-only, as SDL's WAV loader reads it.
// SDL's loader allocates as much as a chunk header claims before it reads the
// chunk, so a few bytes claiming a 2 GB "data" chunk would make the alarm take
// 2 GB. A chunk that claims more than the file still holds is read as cut down
// to what is there, which is how the loader treats a truncated file anyway.
// The file itself is read in place, never copied whole into memory.
class SoundFile
{
public:
    // Through `sdl`, which must outlive the object.
    explicit SoundFile(const SdlLibrary& sdl)
        : sdl_(sdl)
    {
    }
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // False, with the reason left for SDL_GetError, when `path` is no
    // regular file that opens for reading. It is opened without blocking and
    // then checked, so a FIFO or device never holds the caller, and a file
    // swapped in between the check and the open cannot get past.
    bool Open(const std::string& path);

    // A read-only SDL stream over the open file, for SDL_LoadWAV_RW; closing
    // the stream leaves the file open. Null, with SDL's words, when SDL has
    // no memory for it. The stream must not outlive this object.
    SDL_RWops* Stream();

private:
    // A chunk size as it is read, in place of what the file claims.
    struct Patch {
        Sint64 at = 0;
        std::array<Uint8, 4> bytes{};
    };

    bool ReadAt(Sint64 at, Uint8* to, std::size_t count) const;
    void BoundChunkSizes();
    Sint64 Seek(Sint64 offset, int whence);
    std::size_t Read(void* to, std::size_t size, std::size_t count);

    const SdlLibrary& sdl_;
    int fd_ = -1;
    Sint64 size_ = 0;
    Sint64 position_ = 0;
    std::optional<Patch> patch_;
};
