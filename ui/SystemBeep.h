// The beep for refused input, handed to the controls that refuse it: the system's default beep at
// start-up, so that tests can hand one that counts the refusals instead of sounding them.
#pragma once

#include <functional>

namespace dovrik {

using SystemBeep = std::function<void()>;

} // namespace dovrik
