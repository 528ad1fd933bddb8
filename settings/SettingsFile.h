// The settings file beside the executable: the twelve keys of the section "Settings", which settings
// files written on Windows hold too, and the keys of the section "Dovrik", which only Dovrik
// writes; loaded into a RenderSettings once at start-up and saved from one on every close. Plain
// C++ over the profile-file layer: it works on values and never sees a window.
#pragma once

#include "RenderSettings.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dovrik {

class ProfileFile;

inline constexpr std::string_view SettingsSection = "Settings";
// Each of its keys is written only once it holds something other than its start value, or once the
// file has the key: a first start writes the section "Settings" alone.
inline constexpr std::string_view DovrikSection = "Dovrik";
// Face names are kept to 31 bytes, as settings files written on Windows hold them.
inline constexpr std::size_t MaxFontNameBytes = 31;

// A face name with a line break, which no face has and no settings file could take back: every later
// save would fail at that key. A load passes over it and keeps the face before (a lone CR inside a
// line of the file reads as part of the value); setSetting throws it. Carries the name as given.
class FaceNameError : public std::runtime_error {
public:
    explicit FaceNameError(std::string name);
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// Text values are read as UTF-8 or code page 932, and a colour among them that does not convert is
// reported; numbers are read from the file's bytes, and one that does not convert keeps the value
// before without a word.
enum class ReadKind { Text, Number };

// One key of the file and the RenderSettings member it stands for. Values are texts as the file
// holds them, in UTF-8, with FontSize in points at the given pixels per inch; set() brings the
// layout numbers into their LayoutFields ranges and throws ConvertError for a value that does not
// convert, and FaceNameError for a face name with a line break. A key's start value is its text for
// RenderSettings{}, whose defaults a first start writes.
struct SettingKey {
    std::string_view key;
    ReadKind kind;
    std::string (*text)(const RenderSettings& settings, std::int32_t pixelsPerInch);
    void (*set)(RenderSettings& settings, const std::string& text, std::int32_t pixelsPerInch);
};

// In the order in which they are written and read.
extern const std::array<SettingKey, 12> SettingKeys;
// The keys of the section "Dovrik". ViewMode, Anaglyph, AnaglyphMethod, Packing and Depth read their
// names in any letter case, and anything else as parallel, red-cyan, grey, sbs and marker; Frame reads
// anything but an even size ("1920x1080") as 1920x1080, and WiggleMs anything but a number from 20 to 2000 as
// 150; AutostereoPeriod anything but a number from 20 to 1000 as 150, AutostereoSeed anything but an unsigned
// 32-bit number as 1, and AutostereoGuides anything but 0 as on. AutostereoPattern is a path, empty for
// random dots.
extern const std::array<SettingKey, 14> DovrikKeys;

// The executable's path with its extension replaced by ".ini"; only a "." in the last path
// component counts as the start of an extension.
std::string settingsPathFor(const std::string& executablePath);

// True when a file, not a folder, stands at the path.
bool settingsFileExists(const std::string& path);

// A colour in the file that does not convert: its key, and the text that did not.
struct BadSettingValue {
    std::string_view key;
    std::string text;
};

// Sets the key of the section "Settings" that key names, in any letter case, from a value in UTF-8 as
// the file holds it, the way a load sets it, but stricter: a value that does not convert throws
// ConvertError, and a face name with a line break FaceNameError, rather than keeping the value
// before. Returns false, and sets nothing, when no key has that name.
[[nodiscard]] bool setSetting(RenderSettings& settings, std::string_view key, const std::string& value,
                              std::int32_t pixelsPerInch);

// Sets the settings from the file, read once, one key at a time in table order, starting from the
// values given: a key the file lacks keeps its value. Without a file, writes one from the values
// given instead. A file that cannot be read leaves the values given. A colour that does not convert
// keeps its value and the load goes on: such keys are returned, in table order, for the caller to
// report. Throws SettingsWriteError when the first file cannot be written.
[[nodiscard]] std::vector<BadSettingValue> loadSettings(RenderSettings& settings, const std::string& path,
                                                        std::int32_t pixelsPerInch);

// Reads an existing file into the settings by loadSettings' rules, never creating one. Throws
// ProfileReadError when a file is there but cannot be read.
[[nodiscard]] std::vector<BadSettingValue> readSettings(RenderSettings& settings, const std::string& path,
                                                        std::int32_t pixelsPerInch);

// Reads a profile that the caller read itself (from a pipe) into the settings by loadSettings' rules.
[[nodiscard]] std::vector<BadSettingValue> readSettings(RenderSettings& settings, const ProfileFile& file,
                                                        std::int32_t pixelsPerInch);

// Writes all twelve keys, and the keys of the section "Dovrik" that are due (see DovrikSection), in one
// replace of the file, keeping its other lines, its line ends and its encoding. Throws
// SettingsWriteError when the file cannot be read or written, or a value cannot be held by it; the
// file then stays as it was.
void saveSettings(const RenderSettings& settings, const std::string& path, std::int32_t pixelsPerInch);

// What saveSettings writes into a new file, but in UTF-8 throughout: the section "Dovrik" only with
// the keys that hold something other than their start values.
std::string settingsText(const RenderSettings& settings, std::int32_t pixelsPerInch);

} // namespace dovrik
