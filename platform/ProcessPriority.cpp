/*
 * Switches the process between low and normal priority by two settings: the nice value of its
 * threads and the scheduling policy of the calling thread. Both go through the function pointers
 * in PriorityCalls, and Apply turns their errno values into one optional message.
 */
#include "platform/ProcessPriority.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/types.h>

namespace
{

constexpr int kLowNice = 19;
constexpr int kNormalNice = 0;

// Linux keeps a nice value per thread: every thread of the process gets it.
int SetEveryThreadsNice(int nice)
{
    DIR* tasks = ::opendir("/proc/self/task");
    // Without the task list the calling thread alone is changed.
    if (tasks == nullptr)
        return ::setpriority(PRIO_PROCESS, 0, nice) == 0 ? 0 : errno;
    int failure = 0;
    while (const dirent* entry = ::readdir(tasks)) {
        // Skips "." and "..".
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        const id_t thread = static_cast<id_t>(std::strtoul(entry->d_name, nullptr, 10));
        // ESRCH means the thread ended after it was listed. The walk goes on after other errors,
        // keeping the first.
        if (::setpriority(PRIO_PROCESS, thread, nice) != 0 && errno != ESRCH && failure == 0)
            failure = errno;
    }
    ::closedir(tasks);
    return failure;
}

int SetCallingThreadsPolicy(int policy)
{
    // Both policies used here require a static priority of 0.
    const sched_param parameters{};
    return ::pthread_setschedparam(::pthread_self(), policy, &parameters);
}

} // namespace

PriorityCalls SystemPriorityCalls()
{
    return PriorityCalls{&SetEveryThreadsNice, &SetCallingThreadsPolicy};
}

std::optional<std::string> TProcessPriority::Apply(int nice, int policy) const
{
    const int niceFailure = calls_.setProcessNice(nice);
    const int policyFailure = calls_.setThreadPolicy(policy);
    // Both calls have run by now; if both failed, the nice value's error is reported.
    const int failure = niceFailure != 0 ? niceFailure : policyFailure;
    if (failure == 0)
        return std::nullopt;
    return std::string(std::strerror(failure));
}

std::optional<std::string> TProcessPriority::SetLow() const
{
    return Apply(kLowNice, SCHED_IDLE);
}

std::optional<std::string> TProcessPriority::SetNormal() const
{
    return Apply(kNormalNice, SCHED_OTHER);
}
