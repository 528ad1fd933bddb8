// Line breaks as a render takes them: a typed Enter arrives as the pair CR LF, as Windows text boxes
// and settings files write it, whatever the text came from. Plain C++.
#pragma once

#include <string>
#include <string_view>

namespace dovrik {

// The text with every LF, and every paragraph separator (U+2029) that a rich text box may hand over,
// written as CR LF; an LF that already follows a CR stays as it is.
std::u32string withCrLfBreaks(std::u32string_view text);

} // namespace dovrik
