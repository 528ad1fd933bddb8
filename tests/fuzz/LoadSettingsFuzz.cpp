// LoadSettings on arbitrary file bytes (the first byte picks the screen's pixels per inch), then a
// save and a second load of what it wrote.
#include "FuzzSupport.h"

#include "CodePage932.h"
#include "IntegerText.h"
#include "SettingsFile.h"

#include <array>
#include <string>

using namespace dovrik;

namespace {

constexpr std::array<std::int32_t, 6> ScreenResolutions{96, 72, 120, 144, 192, 288};

void CheckInRange(const RenderSettings& settings)
{
    for (const LayoutField& field : LayoutFields) {
        FUZZ_CHECK(settings.*field.Member >= field.Min);
        FUZZ_CHECK(settings.*field.Member <= field.Max);
    }
    const std::string& name = settings.Font.Name;
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(IsValidUtf8(name));
    // At most 31 bytes in code page 932 where it can hold the name, in UTF-8 where it cannot.
    const auto cp932 = Utf8ToCp932(name);
    FUZZ_CHECK((cp932 ? cp932->size() : name.size()) <= MaxFontNameBytes);
    // Loading never touches what the file does not hold.
    FUZZ_CHECK(settings.Font.Charset == SHIFTJIS_CHARSET);
    FUZZ_CHECK(settings.Font.Pitch == TFontPitch::fpDefault);
    FUZZ_CHECK(settings.Text.empty());
}

// Loads the file into start values; nothing but the conversion error of a colour may escape.
RenderSettings Load(const std::string& path, std::int32_t ppi, bool& colourFailed)
{
    RenderSettings settings;
    RenderSettingsHolders holders(settings);
    colourFailed = false;
    try {
        LoadSettings(holders, path, ppi);
    } catch (const ConvertError&) {
        colourFailed = true;
    }
    CheckInRange(settings);
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::int32_t ppi = ScreenResolutions[input.Byte() % ScreenResolutions.size()];
    const std::string path = ScratchFolder::Path() + "/dovrik.ini";
    WriteWholeFile(path, input.Rest());

    bool colourFailed = false;
    const RenderSettings loaded = Load(path, ppi, colourFailed);
    // A failed load writes nothing.
    FUZZ_CHECK(ReadWholeFile(path) == input.Rest());

    // What a save writes loads back to the same values, and saves again to the same file; only the
    // font height may move once, to the height that its rounded size in points gives.
    const std::string savedPath = ScratchFolder::Path() + "/saved.ini";
    std::remove(savedPath.c_str());
    {
        RenderSettings held = loaded;
        RenderSettingsHolders holders(held);
        SaveSettings(holders, savedPath, ppi);
    }
    const std::string saved = ReadWholeFile(savedPath);
    const RenderSettings reloaded = Load(savedPath, ppi, colourFailed);
    FUZZ_CHECK(!colourFailed);
    RenderSettings expected = loaded;
    expected.Font.Height = reloaded.Font.Height;
    FUZZ_CHECK(reloaded.Font == expected.Font);
    FUZZ_CHECK(reloaded.BGColor == loaded.BGColor && reloaded.RefColor == loaded.RefColor);
    FUZZ_CHECK(reloaded.RefPattern == loaded.RefPattern);
    for (const LayoutField& field : LayoutFields)
        FUZZ_CHECK(reloaded.*field.Member == loaded.*field.Member);
    {
        RenderSettings held = reloaded;
        RenderSettingsHolders holders(held);
        SaveSettings(holders, savedPath, ppi);
    }
    FUZZ_CHECK(ReadWholeFile(savedPath) == saved);
    return 0;
}
