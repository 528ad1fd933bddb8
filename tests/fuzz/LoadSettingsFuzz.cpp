// loadSettings on arbitrary file bytes (the first byte picks the screen's pixels per inch), then a
// save and a second load of what it wrote.
#include "FuzzSupport.h"

#include "CodePage932.h"
#include "LayoutFields.h"
#include "SettingsFile.h"

#include <array>
#include <string>

using namespace dovrik;

namespace {

constexpr std::array<std::int32_t, 6> ScreenResolutions{96, 72, 120, 144, 192, 288};

void checkInRange(const RenderSettings& settings)
{
    for (const LayoutField& field : LayoutFields) {
        FUZZ_CHECK(settings.*field.member >= field.min);
        FUZZ_CHECK(settings.*field.member <= field.max);
    }
    const std::string& name = settings.font.name;
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(isValidUtf8(name));
    // At most 31 bytes in code page 932 where it can hold the name, in UTF-8 where it cannot.
    const auto cp932 = utf8ToCp932(name);
    FUZZ_CHECK((cp932 ? cp932->size() : name.size()) <= MaxFontNameBytes);
    // Loading never touches what the file does not hold.
    FUZZ_CHECK(settings.font.charset == ShiftJisCharset);
    FUZZ_CHECK(settings.font.pitch == FontPitch::Default);
}

// Loads the file into start values; a colour that does not convert is reported, never thrown.
RenderSettings load(const std::string& path, std::int32_t ppi, bool& colourFailed)
{
    RenderSettings settings;
    colourFailed = !loadSettings(settings, path, ppi).empty();
    checkInRange(settings);
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::int32_t ppi = ScreenResolutions[input.byte() % ScreenResolutions.size()];
    const std::string path = ScratchFolder::path() + "/dovrik.ini";
    writeWholeFile(path, input.rest());

    bool colourFailed = false;
    const RenderSettings loaded = load(path, ppi, colourFailed);
    // A load writes nothing, also where a colour failed.
    FUZZ_CHECK(readWholeFile(path) == input.rest());

    // What a save writes loads back to the same values, and saves again to the same file; only the
    // font height may move once, to the height that its rounded size in points gives.
    const std::string savedPath = ScratchFolder::path() + "/saved.ini";
    std::remove(savedPath.c_str());
    saveSettings(loaded, savedPath, ppi);
    const std::string saved = readWholeFile(savedPath);
    const RenderSettings reloaded = load(savedPath, ppi, colourFailed);
    FUZZ_CHECK(!colourFailed);
    RenderSettings expected = loaded;
    expected.font.height = reloaded.font.height;
    FUZZ_CHECK(reloaded.font == expected.font);
    FUZZ_CHECK(reloaded.pageColor == loaded.pageColor && reloaded.stripeColor == loaded.stripeColor);
    FUZZ_CHECK(reloaded.referenceStripes == loaded.referenceStripes);
    for (const LayoutField& field : LayoutFields)
        FUZZ_CHECK(reloaded.*field.member == loaded.*field.member);
    saveSettings(reloaded, savedPath, ppi);
    FUZZ_CHECK(readWholeFile(savedPath) == saved);
    return 0;
}
