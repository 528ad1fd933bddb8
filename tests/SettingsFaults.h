// A settings file made for failing saves: every value in it is shorter than the one the next save
// writes, so each key's rewrite makes the file longer, and a file size limit just above the file
// after k - 1 keys stops the save exactly at key k, for root too.
#pragma once

#include "FileSizeLimit.h"
#include "settings/SettingsFile.h"

#include <array>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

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

// The key lines of a settings text, without its header.
inline std::vector<std::string> KeyLines(const std::string& settingsText)
{
    std::vector<std::string> lines;
    std::istringstream in(settingsText);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line))
        lines.push_back(line + "\n");
    return lines;
}

inline std::string ShortFile()
{
    std::string file = "[Settings]\r\n";
    for (std::size_t i = 0; i < SettingKeys.size(); ++i)
        file += std::string(SettingKeys[i].Key) + "=" + ShortValues[i] + "\r\n";
    return file;
}

// The file after the first `written` keys of newText (SettingsText of the saved holders, which
// must be ASCII) have been written over oldText, a complete file in the same key order.
inline std::string FileAfter(const std::string& oldText, const std::string& newText, std::size_t written)
{
    const std::vector<std::string> oldLines = KeyLines(oldText);
    const std::vector<std::string> newLines = KeyLines(newText);
    std::string file = "[Settings]\r\n";
    for (std::size_t i = 0; i < oldLines.size(); ++i)
        file += i < written ? newLines[i] : oldLines[i];
    return file;
}
