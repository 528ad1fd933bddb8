// The five layout numbers as the number fields and the settings file know them: key, range and the
// RenderSettings member they fill. One table, walked wherever the numbers are read or clamped.
#pragma once

#include "RenderSettings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace dovrik {

struct LayoutField {
    std::string_view key;
    std::int32_t RenderSettings::*member;
    std::int32_t min;
    std::int32_t max;

    std::int32_t clamp(std::int32_t value) const { return std::clamp(value, min, max); }
};

inline constexpr std::array<LayoutField, 5> LayoutFields{{
    {"WordWrap", &RenderSettings::panelWidth, 1, 1000},
    {"LineSpace", &RenderSettings::lineSpace, 1, 100},
    {"Shift", &RenderSettings::shift, 1, 100},
    {"Margin", &RenderSettings::margin, 1, 100},
    {"MidSpace", &RenderSettings::panelGap, 1, 200},
}};

} // namespace dovrik
