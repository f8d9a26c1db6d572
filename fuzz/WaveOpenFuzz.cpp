// Any bytes that lie where the alarm sound is expected must either open on
// the wave-audio device, play and close again, or be refused with
// EMCIDeviceError. Nothing else may happen: no crash, no other exception, no
// leak, no unbounded allocation.
//
// The bytes go into an anonymous in-memory file that the device opens by its
// /proc/self/fd path, just as it opens the real sound by its path.
#include "platform/EMCIDeviceError.h"
#include "platform/MediaPlayer.h"

#include <chrono>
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // No sound card: SDL's output that consumes samples and plays nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const MemoryFile file(data, size);
    TMediaPlayer player;
    player.SetWait(true);
    player.SetFileName(file.Path());
    try {
        player.Open();
    } catch (const EMCIDeviceError&) {
        if (player.IsOpen())
            std::abort();
        return 0;
    } catch (...) {
        std::abort();
    }
    player.Rewind();
    player.Play();
    // Let the output take a buffer or two of whatever was decoded.
    player.AwaitEnd(std::chrono::milliseconds(2));
    (void)player.Mode();
    player.Close();
    if (player.IsOpen())
        std::abort();
    return 0;
}
