// The system's default beep for refused input, behind a seam so that tests can count the refusals
// instead of hearing them.
#pragma once

#include <functional>

namespace dovrik {

void systemBeep();

// Installs the function that systemBeep calls from now on and returns the one it replaces; an
// empty function restores the real beep.
std::function<void()> setSystemBeep(std::function<void()> beep);

} // namespace dovrik
