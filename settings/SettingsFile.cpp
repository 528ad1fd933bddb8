#include "SettingsFile.h"

#include "AsciiCase.h"
#include "CodePage932.h"
#include "ColorText.h"
#include "FontSize.h"
#include "IntegerText.h"
#include "ProfileFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace dovrik {

namespace {

std::string fontColorText(const SettingsHolders& h)
{
    return colorToText(h.heldFont().color);
}

void holdFontColor(SettingsHolders& h, const std::string& text)
{
    FontDescription font = h.heldFont();
    font.color = textToColor(text);
    h.holdFont(font);
}

std::string fontNameText(const SettingsHolders& h)
{
    return h.heldFont().name;
}

// The name is cut where the original systems cut it: at 31 bytes of code page 932, or of UTF-8 for
// a name that code page cannot hold.
std::string cutFontName(const std::string& utf8)
{
    if (const auto cp932 = utf8ToCp932(utf8))
        return cp932ToUtf8(truncateCp932(*cp932, MaxFontNameBytes)).value_or(std::string());
    return truncateUtf8(utf8, MaxFontNameBytes);
}

// A name that reads as neither UTF-8 nor code page 932 is no name: the face stays as it is. Nor is
// one with a line break (a lone CR inside a line of the file reads as part of the value): no face
// has one, and no profile file could take it back, so every later save would fail at this key.
void holdFontName(SettingsHolders& h, const std::string& text)
{
    if (!isValidUtf8(text) || text.find_first_of("\r\n") != std::string::npos)
        return;
    const std::string name = cutFontName(text);
    if (name.empty())
        return;
    FontDescription font = h.heldFont();
    font.name = name;
    h.holdFont(font);
}

std::int32_t fontSizeValue(const SettingsHolders& h, std::int32_t ppi)
{
    return heightToPoints(h.heldFont().height, ppi);
}

void holdFontSize(SettingsHolders& h, std::int32_t points, std::int32_t ppi)
{
    FontDescription font = h.heldFont();
    font.height = pointsToHeight(points, ppi);
    h.holdFont(font);
}

std::int32_t fontStyleValue(const SettingsHolders& h, std::int32_t)
{
    return h.heldFont().style;
}

void holdFontStyle(SettingsHolders& h, std::int32_t bits, std::int32_t)
{
    FontDescription font = h.heldFont();
    font.style = static_cast<TFontStyles>(bits & 0xFF);
    h.holdFont(font);
}

std::string bgColorText(const SettingsHolders& h)
{
    return colorToText(h.heldBgColor());
}

void holdBgColor(SettingsHolders& h, const std::string& text)
{
    h.holdBgColor(textToColor(text));
}

template <std::size_t Index> std::int32_t layoutValue(const SettingsHolders& h, std::int32_t)
{
    return h.heldLayoutValue(LayoutFields[Index]);
}

template <std::size_t Index> void holdLayoutValue(SettingsHolders& h, std::int32_t value, std::int32_t)
{
    h.holdLayoutValue(LayoutFields[Index], LayoutFields[Index].clamp(value));
}

std::int32_t refPatternValue(const SettingsHolders& h, std::int32_t)
{
    return h.heldRefPattern() ? 1 : 0;
}

void holdRefPattern(SettingsHolders& h, std::int32_t value, std::int32_t)
{
    h.holdRefPattern(value != 0);
}

std::string refColorText(const SettingsHolders& h)
{
    return colorToText(h.heldRefColor());
}

void holdRefColor(SettingsHolders& h, const std::string& text)
{
    h.holdRefColor(textToColor(text));
}

std::string viewModeText(const SettingsHolders& h)
{
    return std::string(viewModeName(h.heldViewMode()));
}

// A name this program does not know (one from a later version, a typing error) shows the classic
// image rather than stopping the load.
void holdViewMode(SettingsHolders& h, const std::string& text)
{
    ViewMode mode = ViewMode::Parallel;
    for (const ViewModeName& entry : ViewModeNames)
        if (equalIgnoringAsciiCase(entry.name, text))
            mode = entry.mode;
    h.holdViewMode(mode);
}

// Valid UTF-8 is taken as UTF-8 (ASCII is both); anything else as code page 932. Bytes that are
// neither come back as they are: a colour then fails with them in its message.
std::string fromFileBytes(const std::string& bytes)
{
    if (isValidUtf8(bytes))
        return bytes;
    return cp932ToUtf8(bytes).value_or(bytes);
}

// Values are stored in code page 932 where it can hold them, as on the original systems, and in
// UTF-8 otherwise, so that a face name outside that code page is kept instead of mangled. Some code
// page 932 bytes are also valid UTF-8 of other characters (the half-width katakana "ﾃｽ" are C3 BD,
// which is "ý"), and would read back as another name; such a name is stored in UTF-8 too.
std::string toFileBytes(const std::string& utf8)
{
    const std::optional<std::string> cp932 = utf8ToCp932(utf8);
    if (!cp932 || fromFileBytes(*cp932) != utf8)
        return utf8;
    return *cp932;
}

std::string valueText(const SettingKey& key, const SettingsHolders& holders, std::int32_t ppi)
{
    switch (key.kind) {
    case ReadKind::Text:
        return key.heldText(holders);
    case ReadKind::Integer:
        return std::to_string(key.heldInteger(holders, ppi));
    case ReadKind::Boolean:
        return key.heldInteger(holders, ppi) != 0 ? "1" : "0";
    }
    return {};
}

// A value as long as a read returns may have been cut inside a character: what is left of it would
// make the whole value undecodable, so it goes, in whichever encoding the rest reads as.
std::string wholeCharacters(const std::string& bytes)
{
    if (bytes.size() < MaxProfileValueBytes)
        return bytes;
    const std::string_view utf8 = withoutCutCharacterUtf8(bytes);
    return std::string(isValidUtf8(utf8) ? utf8 : withoutCutCharacterCp932(bytes));
}

// A missing key leaves the holder as it is, read back through its own value; a missing, empty or
// malformed integer falls back to the holder's value without a word. Either is still applied, so that
// the font height is derived afresh from the size.
void applyKey(const SettingKey& key, const std::optional<std::string>& bytes, SettingsHolders& holders,
              std::int32_t ppi)
{
    if (key.kind == ReadKind::Text) {
        key.holdText(holders, bytes ? fromFileBytes(wholeCharacters(*bytes)) : key.heldText(holders));
        return;
    }
    std::int32_t value = key.heldInteger(holders, ppi);
    try {
        if (bytes)
            value = textToInteger(*bytes);
    } catch (const ConvertError&) {
    }
    key.holdInteger(holders, value, ppi);
}

template <std::size_t Size>
void applySection(const ProfileFile& file, std::string_view section, const std::array<SettingKey, Size>& keys,
                  SettingsHolders& holders, std::int32_t ppi)
{
    std::array<std::string_view, Size> names;
    for (std::size_t i = 0; i < Size; ++i)
        names[i] = keys[i].key;
    const std::vector<std::optional<std::string>> values = file.values(section, names);
    for (std::size_t i = 0; i < Size; ++i)
        applyKey(keys[i], values[i], holders, ppi);
}

// The section "Dovrik" comes first: its keys never fail, so a colour that stops the load does not
// take them with it.
void applyFile(const ProfileFile& file, SettingsHolders& holders, std::int32_t ppi)
{
    applySection(file, DovrikSection, DovrikKeys, holders, ppi);
    applySection(file, SettingsSection, SettingKeys, holders, ppi);
}

bool holdsFirstStartValues(const SettingsHolders& holders, std::int32_t ppi)
{
    return std::all_of(DovrikKeys.begin(), DovrikKeys.end(), [&](const SettingKey& key) {
        return valueText(key, holders, ppi) == key.firstStartValue;
    });
}

template <std::size_t Size>
void setSection(ProfileFile& file, std::string_view section, const std::array<SettingKey, Size>& keys,
                const SettingsHolders& holders, std::int32_t ppi)
{
    std::vector<ProfileEntry> entries;
    for (const SettingKey& key : keys) {
        const std::string value = valueText(key, holders, ppi);
        entries.push_back({key.key, file.holdsUnicode() ? value : toFileBytes(value)});
    }
    file.setValues(section, entries);
}

template <std::size_t Size>
std::string sectionText(std::string_view section, const std::array<SettingKey, Size>& keys,
                        const SettingsHolders& holders, std::int32_t ppi)
{
    // Appended piece by piece: GCC 12 takes "[" + std::string(...) for an overlapping copy in a
    // Release build and warns.
    std::string text;
    text.append("[").append(section).append("]\r\n");
    for (const SettingKey& key : keys)
        text.append(key.key).append("=").append(valueText(key, holders, ppi)).append("\r\n");
    return text;
}

} // namespace

const std::array<SettingKey, 12> SettingKeys{{
    {"FontColor", ReadKind::Text, "clWindowText", fontColorText, holdFontColor, nullptr, nullptr},
    {"FontName", ReadKind::Text, "ＭＳ ゴシック", fontNameText, holdFontName, nullptr, nullptr},
    {"FontSize", ReadKind::Integer, "12", nullptr, nullptr, fontSizeValue, holdFontSize},
    {"FontStyle", ReadKind::Integer, "1", nullptr, nullptr, fontStyleValue, holdFontStyle},
    {"BGColor", ReadKind::Text, "clWhite", bgColorText, holdBgColor, nullptr, nullptr},
    {"WordWrap", ReadKind::Integer, "140", nullptr, nullptr, layoutValue<0>, holdLayoutValue<0>},
    {"LineSpace", ReadKind::Integer, "2", nullptr, nullptr, layoutValue<1>, holdLayoutValue<1>},
    {"Shift", ReadKind::Integer, "1", nullptr, nullptr, layoutValue<2>, holdLayoutValue<2>},
    {"Margin", ReadKind::Integer, "8", nullptr, nullptr, layoutValue<3>, holdLayoutValue<3>},
    {"MidSpace", ReadKind::Integer, "20", nullptr, nullptr, layoutValue<4>, holdLayoutValue<4>},
    {"RefPattern", ReadKind::Boolean, "0", nullptr, nullptr, refPatternValue, holdRefPattern},
    {"RefColor", ReadKind::Text, "clSilver", refColorText, holdRefColor, nullptr, nullptr},
}};

const std::array<SettingKey, 1> DovrikKeys{{
    {"ViewMode", ReadKind::Text, "parallel", viewModeText, holdViewMode, nullptr, nullptr},
}};

std::string settingsPathFor(const std::string& executablePath)
{
    const auto cut = executablePath.find_last_of("./");
    if (cut != std::string::npos && executablePath[cut] == '.')
        return executablePath.substr(0, cut) + ".ini";
    return executablePath + ".ini";
}

bool settingsFileExists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

void loadSettings(SettingsHolders& holders, const std::string& path, std::int32_t pixelsPerInch)
{
    if (!settingsFileExists(path)) {
        saveSettings(holders, path, pixelsPerInch);
        return;
    }
    // A file that cannot be read gives the start values, as a file without the keys would; the
    // close then reports that it cannot be written, and leaves it as it is.
    ProfileFile file;
    try {
        file = ProfileFile::read(path);
    } catch (const ProfileReadError&) {
    }
    applyFile(file, holders, pixelsPerInch);
}

void readSettings(SettingsHolders& holders, const std::string& path, std::int32_t pixelsPerInch)
{
    applyFile(ProfileFile::read(path), holders, pixelsPerInch);
}

void readSettings(SettingsHolders& holders, const ProfileFile& file, std::int32_t pixelsPerInch)
{
    applyFile(file, holders, pixelsPerInch);
}

void saveSettings(const SettingsHolders& holders, const std::string& path, std::int32_t pixelsPerInch)
{
    // One read and one replace: the other sections and lines of the file stay, and a save that fails
    // anywhere leaves the file as it was.
    ProfileFile file;
    try {
        file = ProfileFile::read(path);
    } catch (const ProfileReadError&) {
        throw SettingsWriteError(path);
    }
    setSection(file, SettingsSection, SettingKeys, holders, pixelsPerInch);
    if (!holdsFirstStartValues(holders, pixelsPerInch) || file.hasSection(DovrikSection))
        setSection(file, DovrikSection, DovrikKeys, holders, pixelsPerInch);
    file.write();
}

std::string settingsText(const SettingsHolders& holders, std::int32_t pixelsPerInch)
{
    std::string text = sectionText(SettingsSection, SettingKeys, holders, pixelsPerInch);
    if (!holdsFirstStartValues(holders, pixelsPerInch))
        text += sectionText(DovrikSection, DovrikKeys, holders, pixelsPerInch);
    return text;
}

} // namespace dovrik
