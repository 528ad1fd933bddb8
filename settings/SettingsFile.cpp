#include "SettingsFile.h"

#include "CodePage932.h"
#include "ColorText.h"
#include "FontSize.h"
#include "IntegerText.h"
#include "ProfileFile.h"

#include <sys/stat.h>

#include <optional>
#include <utility>
#include <vector>

namespace dovrik {

namespace {

std::string FontColorText(const SettingsHolders& h)
{
    return ColorToText(h.HeldFont().Color);
}

void HoldFontColor(SettingsHolders& h, const std::string& text)
{
    FontDescription font = h.HeldFont();
    font.Color = TextToColor(text);
    h.HoldFont(font);
}

std::string FontNameText(const SettingsHolders& h)
{
    return h.HeldFont().Name;
}

// The name is cut where the original systems cut it: at 31 bytes of code page 932, or of UTF-8 for
// a name that code page cannot hold.
std::string CutFontName(const std::string& utf8)
{
    if (const auto cp932 = Utf8ToCp932(utf8))
        return Cp932ToUtf8(TruncateCp932(*cp932, MaxFontNameBytes)).value_or(std::string());
    return TruncateUtf8(utf8, MaxFontNameBytes);
}

// A name that reads as neither UTF-8 nor code page 932 is no name: the face stays as it is. Nor is
// one with a line break (a lone CR inside a line of the file reads as part of the value): no face
// has one, and no profile file could take it back, so every later save would fail at this key.
void HoldFontName(SettingsHolders& h, const std::string& text)
{
    if (!IsValidUtf8(text) || text.find_first_of("\r\n") != std::string::npos)
        return;
    const std::string name = CutFontName(text);
    if (name.empty())
        return;
    FontDescription font = h.HeldFont();
    font.Name = name;
    h.HoldFont(font);
}

std::int32_t FontSizeValue(const SettingsHolders& h, std::int32_t ppi)
{
    return HeightToPoints(h.HeldFont().Height, ppi);
}

void HoldFontSize(SettingsHolders& h, std::int32_t points, std::int32_t ppi)
{
    FontDescription font = h.HeldFont();
    font.Height = PointsToHeight(points, ppi);
    h.HoldFont(font);
}

std::int32_t FontStyleValue(const SettingsHolders& h, std::int32_t)
{
    return h.HeldFont().Style;
}

void HoldFontStyle(SettingsHolders& h, std::int32_t bits, std::int32_t)
{
    FontDescription font = h.HeldFont();
    font.Style = static_cast<TFontStyles>(bits & 0xFF);
    h.HoldFont(font);
}

std::string BGColorText(const SettingsHolders& h)
{
    return ColorToText(h.HeldBGColor());
}

void HoldBGColor(SettingsHolders& h, const std::string& text)
{
    h.HoldBGColor(TextToColor(text));
}

template <std::size_t Index> std::int32_t LayoutValue(const SettingsHolders& h, std::int32_t)
{
    return h.HeldLayoutValue(LayoutFields[Index]);
}

template <std::size_t Index> void HoldLayoutValue(SettingsHolders& h, std::int32_t value, std::int32_t)
{
    h.HoldLayoutValue(LayoutFields[Index], LayoutFields[Index].Clamp(value));
}

std::int32_t RefPatternValue(const SettingsHolders& h, std::int32_t)
{
    return h.HeldRefPattern() ? 1 : 0;
}

void HoldRefPattern(SettingsHolders& h, std::int32_t value, std::int32_t)
{
    h.HoldRefPattern(value != 0);
}

std::string RefColorText(const SettingsHolders& h)
{
    return ColorToText(h.HeldRefColor());
}

void HoldRefColor(SettingsHolders& h, const std::string& text)
{
    h.HoldRefColor(TextToColor(text));
}

// Valid UTF-8 is taken as UTF-8 (ASCII is both); anything else as code page 932. Bytes that are
// neither come back as they are: a colour then fails with them in its message.
std::string FromFileBytes(const std::string& bytes)
{
    if (IsValidUtf8(bytes))
        return bytes;
    return Cp932ToUtf8(bytes).value_or(bytes);
}

// Values are stored in code page 932 where it can hold them, as on the original systems, and in
// UTF-8 otherwise, so that a face name outside that code page is kept instead of mangled. Some code
// page 932 bytes are also valid UTF-8 of other characters (the half-width katakana "ﾃｽ" are C3 BD,
// which is "ý"), and would read back as another name; such a name is stored in UTF-8 too.
std::string ToFileBytes(const std::string& utf8)
{
    const std::optional<std::string> cp932 = Utf8ToCp932(utf8);
    if (!cp932 || FromFileBytes(*cp932) != utf8)
        return utf8;
    return *cp932;
}

std::string ValueText(const SettingKey& key, const SettingsHolders& holders, std::int32_t ppi)
{
    switch (key.Kind) {
    case ReadKind::Text:
        return key.HeldText(holders);
    case ReadKind::Integer:
        return std::to_string(key.HeldInteger(holders, ppi));
    case ReadKind::Boolean:
        return key.HeldInteger(holders, ppi) != 0 ? "1" : "0";
    }
    return {};
}

// A value as long as a read returns may have been cut inside a character: what is left of it would
// make the whole value undecodable, so it goes, in whichever encoding the rest reads as.
std::string WholeCharacters(const std::string& bytes)
{
    if (bytes.size() < MaxProfileValueBytes)
        return bytes;
    const std::string_view utf8 = WithoutCutCharacterUtf8(bytes);
    return std::string(IsValidUtf8(utf8) ? utf8 : WithoutCutCharacterCp932(bytes));
}

// A missing key leaves the holder as it is, read back through its own value; a missing, empty or
// malformed integer falls back to the holder's value without a word. Either is still applied, so that
// the font height is derived afresh from the size.
void ApplyKey(const SettingKey& key, const std::optional<std::string>& bytes, SettingsHolders& holders,
              std::int32_t ppi)
{
    if (key.Kind == ReadKind::Text) {
        key.HoldText(holders, bytes ? FromFileBytes(WholeCharacters(*bytes)) : key.HeldText(holders));
        return;
    }
    std::int32_t value = key.HeldInteger(holders, ppi);
    try {
        if (bytes)
            value = TextToInteger(*bytes);
    } catch (const ConvertError&) {
    }
    key.HoldInteger(holders, value, ppi);
}

void ApplyFile(const ProfileFile& file, SettingsHolders& holders, std::int32_t ppi)
{
    std::array<std::string_view, SettingKeys.size()> names;
    for (std::size_t i = 0; i < SettingKeys.size(); ++i)
        names[i] = SettingKeys[i].Key;
    const std::vector<std::optional<std::string>> values = file.Values(SettingsSection, names);
    for (std::size_t i = 0; i < SettingKeys.size(); ++i)
        ApplyKey(SettingKeys[i], values[i], holders, ppi);
}

} // namespace

const std::array<SettingKey, 12> SettingKeys{{
    {"FontColor", ReadKind::Text, "clWindowText", FontColorText, HoldFontColor, nullptr, nullptr},
    {"FontName", ReadKind::Text, "ＭＳ ゴシック", FontNameText, HoldFontName, nullptr, nullptr},
    {"FontSize", ReadKind::Integer, "12", nullptr, nullptr, FontSizeValue, HoldFontSize},
    {"FontStyle", ReadKind::Integer, "1", nullptr, nullptr, FontStyleValue, HoldFontStyle},
    {"BGColor", ReadKind::Text, "clWhite", BGColorText, HoldBGColor, nullptr, nullptr},
    {"WordWrap", ReadKind::Integer, "140", nullptr, nullptr, LayoutValue<0>, HoldLayoutValue<0>},
    {"LineSpace", ReadKind::Integer, "2", nullptr, nullptr, LayoutValue<1>, HoldLayoutValue<1>},
    {"Shift", ReadKind::Integer, "1", nullptr, nullptr, LayoutValue<2>, HoldLayoutValue<2>},
    {"Margin", ReadKind::Integer, "8", nullptr, nullptr, LayoutValue<3>, HoldLayoutValue<3>},
    {"MidSpace", ReadKind::Integer, "20", nullptr, nullptr, LayoutValue<4>, HoldLayoutValue<4>},
    {"RefPattern", ReadKind::Boolean, "0", nullptr, nullptr, RefPatternValue, HoldRefPattern},
    {"RefColor", ReadKind::Text, "clSilver", RefColorText, HoldRefColor, nullptr, nullptr},
}};

std::string SettingsPathFor(const std::string& executablePath)
{
    const auto cut = executablePath.find_last_of("./");
    if (cut != std::string::npos && executablePath[cut] == '.')
        return executablePath.substr(0, cut) + ".ini";
    return executablePath + ".ini";
}

bool SettingsFileExists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

void LoadSettings(SettingsHolders& holders, const std::string& path, std::int32_t pixelsPerInch)
{
    if (!SettingsFileExists(path)) {
        SaveSettings(holders, path, pixelsPerInch);
        return;
    }
    // A file that cannot be read gives the start values, as a file without the keys would; the
    // close then reports that it cannot be written, and leaves it as it is.
    ProfileFile file;
    try {
        file = ProfileFile::Read(path);
    } catch (const ProfileReadError&) {
    }
    ApplyFile(file, holders, pixelsPerInch);
}

void ReadSettings(SettingsHolders& holders, const std::string& path, std::int32_t pixelsPerInch)
{
    ApplyFile(ProfileFile::Read(path), holders, pixelsPerInch);
}

void SaveSettings(const SettingsHolders& holders, const std::string& path, std::int32_t pixelsPerInch)
{
    // One read and one replace: the other sections and lines of the file stay, and a save that fails
    // anywhere leaves the file as it was.
    ProfileFile file;
    try {
        file = ProfileFile::Read(path);
    } catch (const ProfileReadError&) {
        throw SettingsWriteError(path);
    }
    std::vector<ProfileEntry> entries;
    for (const SettingKey& key : SettingKeys) {
        const std::string value = ValueText(key, holders, pixelsPerInch);
        entries.push_back({key.Key, file.HoldsUnicode() ? value : ToFileBytes(value)});
    }
    file.SetValues(SettingsSection, entries);
    file.Write();
}

std::string SettingsText(const SettingsHolders& holders, std::int32_t pixelsPerInch)
{
    std::string text = "[" + std::string(SettingsSection) + "]\r\n";
    for (const SettingKey& key : SettingKeys)
        text += std::string(key.Key) + "=" + ValueText(key, holders, pixelsPerInch) + "\r\n";
    return text;
}

} // namespace dovrik
