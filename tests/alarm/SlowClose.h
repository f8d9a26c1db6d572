#pragma once

#include <chrono>

// Slows down the closing of every sound output in the test, as a loaded
// machine or a server that stops answering during the close can: each close
// takes `delay` longer, after SDL has closed the output. In a test executable
// that links the target quorvel_slow_close, the device finds this one's
// SDL_CloseAudioDevice in SDL's stead, which calls SDL's (SdlStandIn.h).
// While the object lives.
namespace alarm_test
{

class SlowClose
{
public:
    explicit SlowClose(std::chrono::milliseconds delay);
    ~SlowClose();
    SlowClose(const SlowClose&) = delete;
    SlowClose& operator=(const SlowClose&) = delete;
};

} // namespace alarm_test
