#pragma once

#include <chrono>

// Slows down the closing of every sound output in the test, as a loaded
// machine or a server that stops answering during the close can: each close
// takes `delay` longer, after SDL has closed the output. Linked into a test
// executable (SlowClose.cpp among its sources), it stands in for SDL's own
// SDL_CloseAudioDevice and calls it. While the object lives.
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
