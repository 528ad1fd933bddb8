// How an error's message is shown to the user, the same in the desktop program and the tools.
#pragma once

#include <string>

namespace dovrik {

// What the desktop program and the tools say when memory runs out.
inline constexpr const char* OutOfMemoryMessage = "not enough memory";

// The message with "." appended when it is not empty and its last byte sorts after "." (every
// letter and every multi-byte character does; one ending in "." or ")" stays as it is).
std::string withFinalPeriod(const std::string& message);

} // namespace dovrik
