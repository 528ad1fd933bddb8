#include "SettingsFile.h"

#include "AsciiCase.h"
#include "CodePage932.h"
#include "ColorText.h"
#include "FontSize.h"
#include "IntegerText.h"
#include "LayoutFields.h"
#include "ProfileFile.h"

#include <sys/stat.h>

#include <charconv>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace dovrik {

namespace {

std::string fontColorText(const RenderSettings& s, std::int32_t)
{
    return colorToText(s.font.color);
}

void setFontColor(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.font.color = textToColor(text);
}

std::string fontNameText(const RenderSettings& s, std::int32_t)
{
    return s.font.name;
}

// The name is cut as settings files written on Windows cut it: at 31 bytes of code page 932, or of
// UTF-8 for a name that code page cannot hold.
std::string cutFontName(const std::string& utf8)
{
    if (const auto cp932 = utf8ToCp932(utf8))
        return cp932ToUtf8(truncateCp932(*cp932, MaxFontNameBytes)).value_or(std::string());
    return truncateUtf8(utf8, MaxFontNameBytes);
}

// A name that reads as neither UTF-8 nor code page 932 is no name: the face stays as it is. Nor is
// one with a line break, which the caller hears of (FaceNameError).
void setFontName(RenderSettings& s, const std::string& text, std::int32_t)
{
    if (text.find_first_of("\r\n") != std::string::npos)
        throw FaceNameError(text);
    if (!isValidUtf8(text))
        return;
    const std::string name = cutFontName(text);
    if (!name.empty())
        s.font.name = name;
}

std::string fontSizeText(const RenderSettings& s, std::int32_t ppi)
{
    return std::to_string(heightToPoints(s.font.height, ppi));
}

void setFontSize(RenderSettings& s, const std::string& text, std::int32_t ppi)
{
    s.font.height = pointsToHeight(textToInteger(text), ppi);
}

std::string fontStyleText(const RenderSettings& s, std::int32_t)
{
    return std::to_string(s.font.style.bits());
}

void setFontStyle(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.font.style = FontStyles::fromBits(static_cast<std::uint8_t>(textToInteger(text) & 0xFF));
}

std::string pageColorText(const RenderSettings& s, std::int32_t)
{
    return colorToText(s.pageColor);
}

void setPageColor(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.pageColor = textToColor(text);
}

template <std::size_t Index> std::string layoutText(const RenderSettings& s, std::int32_t)
{
    return std::to_string(s.*LayoutFields[Index].member);
}

template <std::size_t Index> void setLayoutValue(RenderSettings& s, const std::string& text, std::int32_t)
{
    const LayoutField& field = LayoutFields[Index];
    s.*field.member = field.clamp(textToInteger(text));
}

std::string referenceStripesText(const RenderSettings& s, std::int32_t)
{
    return s.referenceStripes ? "1" : "0";
}

void setReferenceStripes(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.referenceStripes = textToInteger(text) != 0;
}

std::string stripeColorText(const RenderSettings& s, std::int32_t)
{
    return colorToText(s.stripeColor);
}

void setStripeColor(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.stripeColor = textToColor(text);
}

// The value names stands for text in any ASCII letter case. A name this program does not know (one
// from a later version, a typing error) gives the first row's value, which renders as every text was
// rendered before the key existed, rather than stopping the load.
template <typename Value, std::size_t Size>
Value valueNamed(const std::array<NamedValue<Value>, Size>& names, const std::string& text)
{
    for (const NamedValue<Value>& entry : names)
        if (equalIgnoringAsciiCase(entry.name, text))
            return entry.value;
    return names[0].value;
}

std::string viewModeText(const RenderSettings& s, std::int32_t)
{
    return std::string(nameOf(ViewModeNames, s.viewMode));
}

void setViewMode(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.viewMode = valueNamed(ViewModeNames, text);
}

std::string anaglyphText(const RenderSettings& s, std::int32_t)
{
    return std::string(nameOf(AnaglyphColorNames, s.anaglyph));
}

void setAnaglyph(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.anaglyph = valueNamed(AnaglyphColorNames, text);
}

std::string anaglyphMethodText(const RenderSettings& s, std::int32_t)
{
    return std::string(nameOf(AnaglyphMethodNames, s.anaglyphMethod));
}

void setAnaglyphMethod(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.anaglyphMethod = valueNamed(AnaglyphMethodNames, text);
}

std::string frameText(const RenderSettings& s, std::int32_t)
{
    return frameSizeText(s.frame.size);
}

// A size that is not one (odd, or not a number) gives the start size, as an unknown name gives the
// first value.
void setFrame(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.frame.size = frameSizeFromText(text).value_or(FrameSize{});
}

std::string packingText(const RenderSettings& s, std::int32_t)
{
    return std::string(nameOf(FramePackingNames, s.frame.packing));
}

void setPacking(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.frame.packing = valueNamed(FramePackingNames, text);
}

std::string transparentText(const RenderSettings& s, std::int32_t)
{
    return s.transparent ? "1" : "0";
}

// Only "1" leaves the page out: a value mangled by hand keeps the page a file has always had.
void setTransparent(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.transparent = text == "1";
}

std::string swapEyesText(const RenderSettings& s, std::int32_t)
{
    return s.swapEyes ? "1" : "0";
}

// Only "1" exchanges the eyes: a value mangled by hand leaves them as a screen most often takes them.
void setSwapEyes(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.swapEyes = text == "1";
}

std::string wiggleText(const RenderSettings& s, std::int32_t)
{
    return std::to_string(s.wiggleMs);
}

// Anything but a whole number of milliseconds in the range gives the start value.
void setWiggle(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.wiggleMs = RenderSettings{}.wiggleMs;
    try {
        const std::int32_t value = textToInteger(text);
        if (value >= MinWiggleMs && value <= MaxWiggleMs)
            s.wiggleMs = value;
    } catch (const ConvertError&) {
    }
}

std::string printWidthText(const RenderSettings& s, std::int32_t)
{
    return std::to_string(s.printWidthMm);
}

// Anything but a whole number of millimetres in the range gives none, the screen's density.
void setPrintWidth(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.printWidthMm = 0;
    try {
        const std::int32_t value = textToInteger(text);
        if (value >= MinPrintWidthMm && value <= MaxPrintWidthMm)
            s.printWidthMm = value;
    } catch (const ConvertError&) {
    }
}

std::string periodText(const RenderSettings& s, std::int32_t)
{
    return std::to_string(s.autostereogram.period);
}

// Anything but a whole number of pixels in the range gives the start value.
void setPeriod(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.autostereogram.period = AutostereogramSettings{}.period;
    try {
        const std::int32_t value = textToInteger(text);
        if (value >= MinAutostereoPeriod && value <= MaxAutostereoPeriod)
            s.autostereogram.period = value;
    } catch (const ConvertError&) {
    }
}

std::string patternText(const RenderSettings& s, std::int32_t)
{
    return s.autostereogram.pattern;
}

void setPattern(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.autostereogram.pattern = text;
}

std::string seedText(const RenderSettings& s, std::int32_t)
{
    return std::to_string(s.autostereogram.seed);
}

// Any 32-bit unsigned number; anything else gives the start value.
void setSeed(RenderSettings& s, const std::string& text, std::int32_t)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    s.autostereogram.seed =
        error == std::errc() && end == text.data() + text.size() ? value : AutostereogramSettings{}.seed;
}

std::string guidesText(const RenderSettings& s, std::int32_t)
{
    return s.autostereogram.guides ? "1" : "0";
}

// Only "0" turns them off, so that a value mangled by hand leaves them where they help.
void setGuides(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.autostereogram.guides = text != "0";
}

std::string depthText(const RenderSettings& s, std::int32_t)
{
    return std::string(nameOf(DepthSyntaxNames, s.depth));
}

void setDepth(RenderSettings& s, const std::string& text, std::int32_t)
{
    s.depth = valueNamed(DepthSyntaxNames, text);
}

// Valid UTF-8 is taken as UTF-8 (ASCII is both); anything else as code page 932. Bytes that are
// neither come back as they are: a colour then fails with them in its message.
std::string fromFileBytes(const std::string& bytes)
{
    if (isValidUtf8(bytes))
        return bytes;
    return cp932ToUtf8(bytes).value_or(bytes);
}

// Values are stored in code page 932 where it can hold them, as Windows stores them, and in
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

// A value as long as a read returns may have been cut inside a character: what is left of it would
// make the whole value undecodable, so it goes, in whichever encoding the rest reads as.
std::string wholeCharacters(const std::string& bytes)
{
    if (bytes.size() < MaxProfileValueBytes)
        return bytes;
    const std::string_view utf8 = withoutCutCharacterUtf8(bytes);
    return std::string(isValidUtf8(utf8) ? utf8 : withoutCutCharacterCp932(bytes));
}

// A missing key, or a number that does not convert, is set again from its own value, without a
// word, so that the font height is derived afresh from the size. A colour that does not convert
// keeps its value and is reported; it costs that key alone.
void applyKey(const SettingKey& key, const std::optional<std::string>& bytes, RenderSettings& settings,
              std::int32_t ppi, std::vector<BadSettingValue>& badValues)
{
    if (bytes) {
        const std::string text = key.kind == ReadKind::Text ? fromFileBytes(wholeCharacters(*bytes)) : *bytes;
        try {
            key.set(settings, text, ppi);
            return;
        } catch (const ConvertError& error) {
            if (key.kind == ReadKind::Text) {
                badValues.push_back({key.key, error.text()});
                return;
            }
        } catch (const FaceNameError&) {
            // The face stays as it is, as for a name in no encoding.
            return;
        }
    }
    key.set(settings, key.text(settings, ppi), ppi);
}

template <std::size_t Size>
void applySection(const ProfileFile& file, std::string_view section, const std::array<SettingKey, Size>& keys,
                  RenderSettings& settings, std::int32_t ppi, std::vector<BadSettingValue>& badValues)
{
    std::array<std::string_view, Size> names;
    for (std::size_t i = 0; i < Size; ++i)
        names[i] = keys[i].key;
    const std::vector<std::optional<std::string>> values = file.values(section, names);
    for (std::size_t i = 0; i < Size; ++i)
        applyKey(keys[i], values[i], settings, ppi, badValues);
}

std::vector<BadSettingValue> applyFile(const ProfileFile& file, RenderSettings& settings, std::int32_t ppi)
{
    std::vector<BadSettingValue> badValues;
    applySection(file, DovrikSection, DovrikKeys, settings, ppi, badValues);
    applySection(file, SettingsSection, SettingKeys, settings, ppi, badValues);
    return badValues;
}

// The keys of the section "Dovrik" that are written: those whose value is not the start value (a
// RenderSettings default, at the same pixels per inch), and those the file already holds, so that a
// value once written follows every later change.
std::vector<SettingKey> dovrikKeysToWrite(const RenderSettings& settings, std::int32_t ppi,
                                          const ProfileFile* file)
{
    std::array<std::string_view, DovrikKeys.size()> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = DovrikKeys[i].key;
    const std::vector<std::optional<std::string>> held =
        file ? file->values(DovrikSection, names) : std::vector<std::optional<std::string>>(names.size());
    const RenderSettings start;
    std::vector<SettingKey> keys;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (held[i] || DovrikKeys[i].text(settings, ppi) != DovrikKeys[i].text(start, ppi))
            keys.push_back(DovrikKeys[i]);
    return keys;
}

void setSection(ProfileFile& file, std::string_view section, std::span<const SettingKey> keys,
                const RenderSettings& settings, std::int32_t ppi)
{
    std::vector<ProfileEntry> entries;
    for (const SettingKey& key : keys) {
        const std::string value = key.text(settings, ppi);
        entries.push_back({key.key, file.holdsUnicode() ? value : toFileBytes(value)});
    }
    file.setValues(section, entries);
}

std::string sectionText(std::string_view section, std::span<const SettingKey> keys,
                        const RenderSettings& settings, std::int32_t ppi)
{
    // Appended piece by piece: GCC 12 takes "[" + std::string(...) for an overlapping copy in a
    // Release build and warns.
    std::string text;
    text.append("[").append(section).append("]\r\n");
    for (const SettingKey& key : keys)
        text.append(key.key).append("=").append(key.text(settings, ppi)).append("\r\n");
    return text;
}

} // namespace

FaceNameError::FaceNameError(std::string name)
    : std::runtime_error("a face name with a line break"), name_(std::move(name))
{
}

const std::array<SettingKey, 12> SettingKeys{{
    {"FontColor", ReadKind::Text, fontColorText, setFontColor},
    {"FontName", ReadKind::Text, fontNameText, setFontName},
    {"FontSize", ReadKind::Number, fontSizeText, setFontSize},
    {"FontStyle", ReadKind::Number, fontStyleText, setFontStyle},
    {"BGColor", ReadKind::Text, pageColorText, setPageColor},
    {LayoutFields[0].key, ReadKind::Number, layoutText<0>, setLayoutValue<0>},
    {LayoutFields[1].key, ReadKind::Number, layoutText<1>, setLayoutValue<1>},
    {LayoutFields[2].key, ReadKind::Number, layoutText<2>, setLayoutValue<2>},
    {LayoutFields[3].key, ReadKind::Number, layoutText<3>, setLayoutValue<3>},
    {LayoutFields[4].key, ReadKind::Number, layoutText<4>, setLayoutValue<4>},
    {"RefPattern", ReadKind::Number, referenceStripesText, setReferenceStripes},
    {"RefColor", ReadKind::Text, stripeColorText, setStripeColor},
}};

const std::array<SettingKey, 14> DovrikKeys{{
    {"ViewMode", ReadKind::Text, viewModeText, setViewMode},
    {"Anaglyph", ReadKind::Text, anaglyphText, setAnaglyph},
    {"AnaglyphMethod", ReadKind::Text, anaglyphMethodText, setAnaglyphMethod},
    {"Frame", ReadKind::Text, frameText, setFrame},
    {"Packing", ReadKind::Text, packingText, setPacking},
    {"SwapEyes", ReadKind::Text, swapEyesText, setSwapEyes},
    {"Depth", ReadKind::Text, depthText, setDepth},
    {"WiggleMs", ReadKind::Text, wiggleText, setWiggle},
    {"PrintWidth", ReadKind::Text, printWidthText, setPrintWidth},
    {"Transparent", ReadKind::Text, transparentText, setTransparent},
    {"AutostereoPeriod", ReadKind::Text, periodText, setPeriod},
    {"AutostereoPattern", ReadKind::Text, patternText, setPattern},
    {"AutostereoSeed", ReadKind::Text, seedText, setSeed},
    {"AutostereoGuides", ReadKind::Text, guidesText, setGuides},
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

bool setSetting(RenderSettings& settings, std::string_view key, const std::string& value,
                std::int32_t pixelsPerInch)
{
    const auto found = std::find_if(SettingKeys.begin(), SettingKeys.end(), [&](const SettingKey& row) {
        return equalIgnoringAsciiCase(row.key, key);
    });
    if (found == SettingKeys.end())
        return false;
    found->set(settings, value, pixelsPerInch);
    return true;
}

std::vector<BadSettingValue> loadSettings(RenderSettings& settings, const std::string& path,
                                          std::int32_t pixelsPerInch)
{
    if (!settingsFileExists(path)) {
        saveSettings(settings, path, pixelsPerInch);
        return {};
    }
    // A file that cannot be read gives the start values, as a file without the keys would; the
    // close then reports that it cannot be written, and leaves it as it is.
    ProfileFile file;
    try {
        file = ProfileFile::read(path);
    } catch (const ProfileReadError&) {
    }
    return applyFile(file, settings, pixelsPerInch);
}

std::vector<BadSettingValue> readSettings(RenderSettings& settings, const std::string& path,
                                          std::int32_t pixelsPerInch)
{
    return applyFile(ProfileFile::read(path), settings, pixelsPerInch);
}

std::vector<BadSettingValue> readSettings(RenderSettings& settings, const ProfileFile& file,
                                          std::int32_t pixelsPerInch)
{
    return applyFile(file, settings, pixelsPerInch);
}

void saveSettings(const RenderSettings& settings, const std::string& path, std::int32_t pixelsPerInch)
{
    // One read and one replace: the other sections and lines of the file stay, and a save that fails
    // anywhere leaves the file as it was.
    ProfileFile file;
    try {
        file = ProfileFile::read(path);
    } catch (const ProfileReadError& error) {
        throw SettingsWriteError(path, error.errorNumber());
    }
    setSection(file, SettingsSection, SettingKeys, settings, pixelsPerInch);
    const std::vector<SettingKey> dovrikKeys = dovrikKeysToWrite(settings, pixelsPerInch, &file);
    if (!dovrikKeys.empty())
        setSection(file, DovrikSection, dovrikKeys, settings, pixelsPerInch);
    file.write();
}

std::string settingsText(const RenderSettings& settings, std::int32_t pixelsPerInch)
{
    std::string text = sectionText(SettingsSection, SettingKeys, settings, pixelsPerInch);
    const std::vector<SettingKey> dovrikKeys = dovrikKeysToWrite(settings, pixelsPerInch, nullptr);
    if (!dovrikKeys.empty())
        text += sectionText(DovrikSection, dovrikKeys, settings, pixelsPerInch);
    return text;
}

} // namespace dovrik
