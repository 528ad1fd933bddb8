// Two settings files that differ at every key, for saves that fail or race: a short file, whose
// every value is shorter than the one the long values write, so that a save of those makes the file
// longer and a file size limit below the new size stops it, for root too.
#pragma once

#include "FileSizeLimit.h"
#include "LayoutFields.h"
#include "SettingsFile.h"

#include <array>
#include <cstddef>
#include <string>

using namespace dovrik;

// In the order of SettingKeys.
inline const std::array<std::string, 12> ShortValues{"clRed", "A", "9", "1", "clRed", "50",
                                                     "1",     "1", "1", "9", "",      "clRed"};

// Values whose text is longer than ShortValues' at every key.
inline void setLongValues(RenderSettings& settings)
{
    settings.font.name = "IPAGothic";
    settings.font.height = -16;
    settings.font.style = FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut;
    settings.font.color = Color::system(SystemColor::WindowText);
    settings.pageColor = Color::White;
    const std::array<std::int32_t, 5> layout{140, 20, 10, 10, 20};
    for (std::size_t i = 0; i < LayoutFields.size(); ++i)
        settings.*LayoutFields[i].member = layout[i];
    settings.referenceStripes = true;
    settings.stripeColor = Color::Silver;
}

inline std::string shortFile()
{
    std::string file = "[Settings]\r\n";
    for (std::size_t i = 0; i < SettingKeys.size(); ++i)
        file += std::string(SettingKeys[i].key) + "=" + ShortValues[i] + "\r\n";
    return file;
}
