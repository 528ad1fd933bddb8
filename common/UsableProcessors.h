// How many processors this process may run on. Plain C++.
#pragma once

#include <cstddef>

namespace dovrik {

// The processors of the process's affinity, which taskset and containers narrow; at least 1.
std::size_t usableProcessors();

} // namespace dovrik
