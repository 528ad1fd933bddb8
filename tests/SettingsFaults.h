// Two settings files that differ at every key, for saves that fail or race: a short file, whose
// every value is shorter than the one the long values write, so that a save of those makes the file
// longer and a file size limit below the new size stops it, for root too.
#pragma once

#include "FileSizeLimit.h"
#include "SettingsFile.h"

#include <array>
#include <cstddef>
#include <string>

using namespace dovrik;

// In the order of SettingKeys.
inline const std::array<std::string, 12> ShortValues{"clRed", "A", "9", "1", "clRed", "50",
                                                     "1",     "1", "1", "9", "",      "clRed"};

// Values whose text is longer than ShortValues' at every key.
inline void HoldLongValues(SettingsHolders& holders)
{
    FontDescription font = holders.HeldFont();
    font.Name = "IPAGothic";
    font.Height = -16;
    font.Style = 15;
    font.Color = clWindowText;
    holders.HoldFont(font);
    holders.HoldBGColor(clWhite);
    const std::array<std::int32_t, 5> layout{140, 20, 10, 10, 20};
    for (std::size_t i = 0; i < LayoutFields.size(); ++i)
        holders.HoldLayoutValue(LayoutFields[i], layout[i]);
    holders.HoldRefPattern(true);
    holders.HoldRefColor(clSilver);
}

inline std::string ShortFile()
{
    std::string file = "[Settings]\r\n";
    for (std::size_t i = 0; i < SettingKeys.size(); ++i)
        file += std::string(SettingKeys[i].Key) + "=" + ShortValues[i] + "\r\n";
    return file;
}
