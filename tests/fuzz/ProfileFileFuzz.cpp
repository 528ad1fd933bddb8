// The profile-file reader on arbitrary file bytes, from the file and from the bytes themselves, and
// one save of one key into such a file. The input is a key choice, a value length and value, then the
// file.
#include "FuzzSupport.h"

#include "CodePage932.h"
#include "ProfileFile.h"
#include "SettingsFile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

using namespace dovrik;

namespace {

constexpr std::string_view OtherSection = "Other";

using Snapshot = std::array<std::optional<std::string>, SettingKeys.size() + 1>;

// Every settings key, and the first key in another section, as one load reads them.
Snapshot readAll(const ProfileFile& file)
{
    std::array<std::string_view, SettingKeys.size()> keys;
    for (std::size_t i = 0; i < SettingKeys.size(); ++i)
        keys[i] = SettingKeys[i].key;
    const std::vector<std::optional<std::string>> values = file.values(SettingsSection, keys);
    Snapshot snapshot;
    std::copy(values.begin(), values.end(), snapshot.begin());
    const std::string_view other[] = {SettingKeys[0].key};
    snapshot.back() = file.values(OtherSection, other).front();
    for (const std::optional<std::string>& value : snapshot) {
        FUZZ_CHECK(!value || value->size() <= MaxProfileValueBytes);
        FUZZ_CHECK(!value || value->find_first_of(std::string_view("\n\0", 2)) == std::string::npos);
    }
    return snapshot;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::size_t keyIndex = input.byte() % SettingKeys.size();
    std::string value;
    for (std::uint8_t length = input.byte(); length > 0 && !input.empty(); --length)
        value += static_cast<char>(input.byte());

    const std::string path = ScratchFolder::path() + "/profile.ini";
    writeWholeFile(path, input.rest());
    ProfileFile file = ProfileFile::read(path);
    const Snapshot before = readAll(file);
    // The same bytes read by a caller (from a pipe) make the same profile as the file does.
    FUZZ_CHECK(readAll(ProfileFile::fromBytes(path, std::string(input.rest()))) == before);

    const std::string_view key = SettingKeys[keyIndex].key;
    try {
        const ProfileEntry entries[] = {{key, value}};
        file.setValues(SettingsSection, entries);
    } catch (const SettingsWriteError&) {
        // Only a value that would break its line is refused here; the profile then stays as it was.
        FUZZ_CHECK(value.find_first_of("\r\n") != std::string::npos);
        FUZZ_CHECK(readAll(file) == before);
        return 0;
    }
    FUZZ_CHECK(value.find_first_of("\r\n") == std::string::npos);
    file.write();

    // Read back from the disk, the key holds what was written, as far as a value reaches (its first
    // NUL); every other key, and the same key in another section, reads as before. A UTF-16 file
    // holds text, not bytes, so there only text comes back as it went in.
    const ProfileFile written = ProfileFile::read(path);
    FUZZ_CHECK(written.encoding() == file.encoding());
    Snapshot expected = before;
    expected[keyIndex] = value.substr(0, value.find('\0')).substr(0, MaxProfileValueBytes);
    const Snapshot after = readAll(written);
    const bool textOnly =
        file.encoding() == ProfileEncoding::Utf16LE || file.encoding() == ProfileEncoding::Utf16BE;
    if (textOnly && !isValidUtf8(value))
        expected[keyIndex] = after[keyIndex];
    FUZZ_CHECK(after == expected);
    return 0;
}
