// What the fuzz targets share: a failed property stops the run with the reason (libFuzzer then
// saves the input), a reader that takes numbers off the front of the input, and a scratch folder
// for targets that must go through real files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

// Never compiled out, unlike assert: a property is the point of the target.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);            \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Missing bytes read as zero, so that every input, however short, is a valid case.
    std::int32_t int32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        return static_cast<std::int32_t>(value);
    }
    std::uint8_t byte() { return size_ > 0 ? (--size_, *data_++) : 0; }
    // The rest of the input as code points: a byte below F0 is the code point of that value, so that
    // CR, LF and "#" are one byte each; F0 and above starts a 4-byte code point of up to 21 bits,
    // beyond Unicode's range included.
    std::u32string text32()
    {
        std::u32string text;
        while (!empty()) {
            const std::uint8_t lead = byte();
            if (lead < 0xF0) {
                text += static_cast<char32_t>(lead);
                continue;
            }
            std::uint32_t code = lead & 0x0Fu;
            for (int i = 0; i < 3; ++i)
                code = code << 8 | byte();
            text += static_cast<char32_t>(code & 0x1FFFFFu);
        }
        return text;
    }
    bool empty() const { return size_ == 0; }
    std::string_view rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// One folder per process, made at the first use, reused by every run and removed at the end; on a
// RAM disk when there is one, since the settings writer syncs every file it writes.
class ScratchFolder {
public:
    static const std::string& path()
    {
        static const ScratchFolder folder;
        return folder.path_;
    }

private:
    ScratchFolder()
    {
        struct stat info {};
        const bool ramDisk = ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode);
        path_ = std::string(ramDisk ? "/dev/shm" : "/tmp") + "/dovrik-fuzz-XXXXXX";
        if (!::mkdtemp(path_.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::string path_;
};

inline void writeWholeFile(const std::string& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    FUZZ_CHECK(std::fclose(file) == 0);
}

inline std::string readWholeFile(const std::string& path)
{
    std::string content;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    FUZZ_CHECK(file != nullptr);
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, got);
    std::fclose(file);
    return content;
}
