// The profile-file reader on arbitrary file bytes, and one write into such a file. The input is a
// key choice, a value length and value, then the file.
#include "FuzzSupport.h"

#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"

#include <array>
#include <string>

namespace {

constexpr std::string_view OtherSection = "Other";

std::string Read(const std::string& path, std::string_view section, std::string_view key,
                 std::string_view defaultValue)
{
    const std::string value = ReadProfileString(path, section, key, defaultValue);
    FUZZ_CHECK(value.size() <= MaxProfileValueBytes);
    FUZZ_CHECK(value.find('\n') == std::string::npos);
    return value;
}

// A key's value; a missing key gives each caller its own default back, a present one never does.
std::string ReadChecked(const std::string& path, std::string_view section, std::string_view key)
{
    const std::string first = Read(path, section, key, "\x01missing-a");
    const std::string second = Read(path, section, key, "\x01missing-b");
    FUZZ_CHECK(first == second || (first == "\x01missing-a" && second == "\x01missing-b"));
    return first;
}

using Snapshot = std::array<std::string, SettingKeys.size() + 1>;

Snapshot ReadAll(const std::string& path)
{
    Snapshot values;
    for (std::size_t i = 0; i < SettingKeys.size(); ++i)
        values[i] = ReadChecked(path, SettingsSection, SettingKeys[i].Key);
    values.back() = ReadChecked(path, OtherSection, SettingKeys[0].Key);
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::size_t keyIndex = input.Byte() % SettingKeys.size();
    std::string value;
    for (std::uint8_t length = input.Byte(); length > 0 && !input.Empty(); --length)
        value += static_cast<char>(input.Byte());

    const std::string path = ScratchFolder::Path() + "/profile.ini";
    WriteWholeFile(path, input.Rest());
    const Snapshot before = ReadAll(path);

    const std::string_view key = SettingKeys[keyIndex].Key;
    try {
        WriteProfileString(path, SettingsSection, key, value);
    } catch (const EIniFileException&) {
        // Only a value that would break its line is refused here; the file then stays as it was.
        FUZZ_CHECK(value.find_first_of("\r\n") != std::string::npos);
        FUZZ_CHECK(ReadWholeFile(path) == input.Rest());
        return 0;
    }
    FUZZ_CHECK(value.find_first_of("\r\n") == std::string::npos);

    // The key reads back as written; every other key, and the same key in another section, as before.
    Snapshot expected = before;
    expected[keyIndex] = value.substr(0, MaxProfileValueBytes);
    FUZZ_CHECK(ReadAll(path) == expected);
    return 0;
}
