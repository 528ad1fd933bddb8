// Everything one render reads, taken as a snapshot at its start. Plain C++.
#pragma once

#include "Color.h"
#include "FontDescription.h"

#include <cstdint>
#include <string>

namespace dovrik {

struct RenderSettings {
    // Unicode code points; a line break typed in the text box arrives as CR LF.
    std::u32string Text;
    FontDescription Font;
    TColor BGColor = clWhite;
    // The layout numbers are not range-checked here: while the user types, a number field may hold
    // any 32-bit value for a moment, and the render must cope with it.
    std::int32_t WordWrap = 140;
    std::int32_t LineSpace = 2;
    std::int32_t Shift = 1;
    std::int32_t Margin = 8;
    std::int32_t MidSpace = 20;
    bool RefPattern = false;
    TColor RefColor = clSilver;
};

} // namespace dovrik
