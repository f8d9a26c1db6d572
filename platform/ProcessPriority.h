#pragma once

#include <optional>
#include <string>

// The system calls behind the process's priority; tests hand in their own to
// play a system that refuses. Each returns 0, or an errno value.
struct PriorityCalls {
    // The nice value of every thread of the process.
    int (*setProcessNice)(int nice) = nullptr;
    // The scheduling policy of the calling thread (SCHED_IDLE, SCHED_OTHER).
    int (*setThreadPolicy)(int policy) = nullptr;
};

PriorityCalls SystemPriorityCalls();

// Low priority: nice 19 for the process and the idle scheduling class for
// the calling (user-interface) thread. Normal: nice 0 and SCHED_OTHER. Linux
// lets an unprivileged process go down but not come back up.
class TProcessPriority
{
public:
    explicit TProcessPriority(PriorityCalls calls = SystemPriorityCalls())
        : calls_(calls)
    {
    }

    // Each gives the system's reason when it refused, nothing on success.
    std::optional<std::string> SetLow() const;
    std::optional<std::string> SetNormal() const;

private:
    std::optional<std::string> Apply(int nice, int policy) const;

    PriorityCalls calls_;
};
