/*
 * Feeds SDL's WAV loader from a file descriptor through a custom SDL_RWops. Open takes the
 * descriptor and size, then walks the chunk headers and records in `patch_` a smaller size for the
 * first that claims too much. The stream's callbacks find this object again through `data1`, and
 * Read lays the patch over the bytes it delivers, so the file stays unchanged. Open must succeed
 * before the stream is read.
 */
#include "platform/SoundFile.h"

#include "desktop/RegularFile.h"
#include "platform/SdlLibrary.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace
{

SoundFile& Of(SDL_RWops* stream)
{
    return *static_cast<SoundFile*>(stream->hidden.unknown.data1);
}

} // namespace

SoundFile::~SoundFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool SoundFile::Open(const std::string& path)
{
    const RegularFile file = OpenRegularFile(path.c_str());
    if (file.notRegular) {
        sdl_.SetError("Couldn't open %s: not a regular file", path.c_str());
        return false;
    }
    if (file.fd < 0) {
        sdl_.SetError("Couldn't open %s: %s", path.c_str(), std::strerror(file.openError));
        return false;
    }
    fd_ = file.fd;
    size_ = file.size;
    BoundChunkSizes();
    return true;
}

SDL_RWops* SoundFile::Stream()
{
    SDL_RWops* stream = sdl_.AllocRW();
    if (stream == nullptr)
        return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = this;
    stream->size = [](SDL_RWops* s) -> Sint64 { return Of(s).size_; };
    stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 { return Of(s).Seek(offset, whence); };
    stream->read = [](SDL_RWops* s, void* to, std::size_t size, std::size_t count) -> std::size_t {
        return Of(s).Read(to, size, count);
    };
    stream->write = [](SDL_RWops* s, const void*, std::size_t, std::size_t) -> std::size_t {
        Of(s).sdl_.SetError("The sound file is read-only");
        return 0;
    };
    // Frees the SDL_RWops alone; the descriptor stays with the SoundFile until its destructor.
    stream->close = [](SDL_RWops* s) -> int {
        Of(s).sdl_.FreeRW(s);
        return 0;
    };
    return stream;
}

bool SoundFile::ReadAt(Sint64 at, Uint8* to, std::size_t count) const
{
    // pread leaves `position_` out of it; a short read counts as failure.
    return ::pread(fd_, to, count, at) == static_cast<ssize_t>(count);
}

// The walk follows the loader's: chunks from the 12th byte on after a "RIFF"
// header, from the 4th when the file starts with "WAVE" (which the loader also
// takes), each padded to an even length. Only the first chunk that claims
// too much is cut down: the loader cannot read past it anyway.
void SoundFile::BoundChunkSizes()
{
    std::array<Uint8, 8> header{};
    Sint64 at = 0;
    if (ReadAt(0, header.data(), 4) && std::memcmp(header.data(), "RIFF", 4) == 0)
        at = 12;
    else if (ReadAt(0, header.data(), 4) && std::memcmp(header.data(), "WAVE", 4) == 0)
        at = 4;
    else
        return;
    while (at + 8 <= size_ && ReadAt(at, header.data(), 8)) {
        const std::uint64_t claimed
            = Uint32{header[4]} | Uint32{header[5]} << 8 | Uint32{header[6]} << 16 | Uint32{header[7]} << 24;
        // In a 100-byte file, a chunk header at 36 leaves 100 - 44 = 56 bytes. A larger claim is
        // patched at offset 40 with the bytes 56, 0, 0, 0.
        const auto held = static_cast<std::uint64_t>(size_ - (at + 8));
        if (claimed > held) {
            Patch patch{at + 4, {}};
            // Little-endian, as RIFF stores sizes; `held` fits in four bytes because it is below
            // the 32-bit claim.
            for (std::size_t i = 0; i < 4; ++i)
                patch.bytes[i] = static_cast<Uint8>(held >> (8 * i));
            patch_ = patch;
            return;
        }
        // A claim of 5 advances by 8 + 5 + 1 = 14 bytes.
        at += static_cast<Sint64>(8 + claimed + (claimed & 1));
    }
}

Sint64 SoundFile::Seek(Sint64 offset, int whence)
{
    const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? position_ : size_;
    // From position 10, an offset of -11 is refused and -10 gives 0. Seeking past the end is
    // allowed; Read then returns 0.
    if (offset < -from) {
        sdl_.SetError("Seek before the start of the sound file");
        return -1;
    }
    position_ = from + offset;
    return position_;
}

std::size_t SoundFile::Read(void* to, std::size_t size, std::size_t count)
{
    if (size == 0 || count == 0 || position_ >= size_)
        return 0;
    const auto wanted = static_cast<std::uint64_t>(size) * count;
    const std::size_t length
        = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, static_cast<std::uint64_t>(size_ - position_)));
    auto* bytes = static_cast<Uint8*>(to);
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd_, bytes + got, length - got, position_ + static_cast<Sint64>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (patch_) {
        for (std::size_t i = 0; i < 4; ++i) {
            // A read may cover part of the patch: with the patch at 40 and a read from 42, the
            // indexes are -2, -1, 0 and 1, so its last two bytes are replaced.
            const Sint64 at = patch_->at + static_cast<Sint64>(i) - position_;
            if (at >= 0 && at < static_cast<Sint64>(got))
                bytes[at] = patch_->bytes[i];
        }
    }
    position_ += static_cast<Sint64>(got);
    // Counts whole items, though the position moves by bytes: 10 bytes read as items of 4 return 2
    // and advance 10.
    return got / size;
}
