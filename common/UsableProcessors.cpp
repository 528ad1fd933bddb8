/*
 * Counts the calling thread's affinity mask, or asks the standard library when that call fails.
 */
#include "UsableProcessors.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace dovrik {

std::size_t usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int count = ::sched_getaffinity(0, sizeof set, &set) == 0
                          ? CPU_COUNT(&set)
                          : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency gives 0 when the number is unknown; that becomes 1.
    return static_cast<std::size_t>(std::max(count, 1));
}

} // namespace dovrik
