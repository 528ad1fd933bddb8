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
    std::string_view Key;
    std::int32_t RenderSettings::*Member;
    std::int32_t Min;
    std::int32_t Max;

    std::int32_t Clamp(std::int32_t value) const { return std::clamp(value, Min, Max); }
};

inline constexpr std::array<LayoutField, 5> LayoutFields{{
    {"WordWrap", &RenderSettings::WordWrap, 1, 1000},
    {"LineSpace", &RenderSettings::LineSpace, 1, 100},
    {"Shift", &RenderSettings::Shift, 1, 100},
    {"Margin", &RenderSettings::Margin, 1, 100},
    {"MidSpace", &RenderSettings::MidSpace, 1, 200},
}};

} // namespace dovrik
