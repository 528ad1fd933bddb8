// The settings file beside the executable: the twelve keys of the section "Settings", which the
// older Windows program shares, and the keys of the section "Dovrik", which only this program
// knows; loaded once at start-up and saved on every close. Plain C++ over the profile-file layer.
#pragma once

#include "SettingsHolders.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dovrik {

class ProfileFile;

inline constexpr std::string_view SettingsSection = "Settings";
// Written only once it holds something other than its first-start values, or once the file has it:
// a first start writes the older program's section alone.
inline constexpr std::string_view DovrikSection = "Dovrik";
// Face names are kept to what the font picker of the original systems could hold.
inline constexpr std::size_t MaxFontNameBytes = 31;

enum class ReadKind { Text, Integer, Boolean };

// One key of the file: how it is read, what the first start writes, and the holder it belongs to.
// Text keys use heldText/holdText, integer and boolean keys heldInteger/holdInteger.
struct SettingKey {
    std::string_view key;
    ReadKind kind;
    std::string_view firstStartValue; // as the first start writes it, at 96 pixels per inch
    std::string (*heldText)(const SettingsHolders&);
    void (*holdText)(SettingsHolders&, const std::string& utf8);
    std::int32_t (*heldInteger)(const SettingsHolders&, std::int32_t pixelsPerInch);
    void (*holdInteger)(SettingsHolders&, std::int32_t value, std::int32_t pixelsPerInch);
};

// In the order in which they are written and read; loading stops at the first colour that fails.
extern const std::array<SettingKey, 12> SettingKeys;
// The keys of the section "Dovrik". ViewMode reads its names in any letter case, and anything else
// as parallel.
extern const std::array<SettingKey, 1> DovrikKeys;

// The executable's path with its extension replaced by ".ini"; only a "." in the last path
// component counts as the start of an extension.
std::string settingsPathFor(const std::string& executablePath);

// True when a file, not a folder, stands at the path.
bool settingsFileExists(const std::string& path);

// Fills the holders from the file, read once, one key at a time in table order; without a file,
// writes one from the holders instead. A file that cannot be read leaves the start values. Throws
// ConvertError at a colour that does not convert (the keys before it stay applied) and
// SettingsWriteError when the first file cannot be written.
void loadSettings(SettingsHolders& holders, const std::string& path, std::int32_t pixelsPerInch);

// Reads an existing file into the holders by loadSettings' rules, never creating one. Throws
// ProfileReadError when a file is there but cannot be read.
void readSettings(SettingsHolders& holders, const std::string& path, std::int32_t pixelsPerInch);

// Reads a profile that the caller read itself (from a pipe) into the holders by loadSettings' rules.
void readSettings(SettingsHolders& holders, const ProfileFile& file, std::int32_t pixelsPerInch);

// Writes all twelve keys from the holders, and the section "Dovrik" when it is due (see
// DovrikSection), in one replace of the file, keeping its other lines, its line ends and its
// encoding. Throws SettingsWriteError when the file cannot be read or written, or a
// value cannot be held by it; the file then stays as it was.
void saveSettings(const SettingsHolders& holders, const std::string& path, std::int32_t pixelsPerInch);

// What saveSettings writes into a new file, but in UTF-8 throughout: the section "Dovrik" only when it
// holds something other than its first-start values.
std::string settingsText(const SettingsHolders& holders, std::int32_t pixelsPerInch);

} // namespace dovrik
