// How long a load and a save of a large settings file take, and how much memory above the program's
// own they need, for files of several shapes. Each shape runs in a child process of its own, so
// that its peak resident memory is its own.
//   settings_file_benchmark [megabytes]     (default 50)
#include "SettingsFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dovrik;

namespace {

struct Shape {
    const char* name;
    std::function<std::string(std::size_t bytes)> make;
};

std::string repeated(const std::string& piece, std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

const std::string SettingsSection = "[Settings]\r\nFontColor=clRed\r\nWordWrap=300\r\nRefColor=clBlue\r\n";

std::string utf16Le(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

const Shape shapes[] = {
    {"line ends (LF)", [](std::size_t bytes) { return std::string(bytes, '\n'); }},
    {"line ends (CR LF)", [](std::size_t bytes) { return repeated("\r\n", bytes); }},
    {"one line, no line end", [](std::size_t bytes) { return std::string(bytes, 'x'); }},
    {"keys of another section, settings last",
     [](std::size_t bytes) { return "[Other]\r\n" + repeated("Key=value\r\n", bytes) + SettingsSection; }},
    {"sections, settings last",
     [](std::size_t bytes) { return repeated("[Section]\r\nA=1\r\n", bytes) + SettingsSection; }},
    {"one long value",
     [](std::size_t bytes) { return "[Settings]\r\nFontName=" + std::string(bytes, 'x') + "\r\n"; }},
    {"keys in the settings section",
     [](std::size_t bytes) { return SettingsSection + repeated("Unknown=value\r\n", bytes); }},
    {"UTF-16, keys of another section",
     [](std::size_t bytes) {
         return utf16Le("[Other]\r\n" + repeated("Key=value\r\n", bytes / 2) + SettingsSection);
     }},
};

long peakKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// In the child: loads and saves the file, and prints the times and the memory it took.
int measure(const std::string& path, const char* name)
{
    const long before = peakKilobytes();
    RenderSettings settings;
    auto start = std::chrono::steady_clock::now();
    static_cast<void>(readSettings(settings, path, 96));
    const double load = secondsSince(start);
    start = std::chrono::steady_clock::now();
    saveSettings(settings, path, 96);
    const double save = secondsSince(start);
    std::printf("| %s | %.2f s | %.2f s | %.0f MB |\n", name, load, save,
                (peakKilobytes() - before) / 1024.0);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    const std::size_t bytes = megabytes * 1024 * 1024;
    const auto folder =
        std::filesystem::temp_directory_path() / ("dovrik-settings-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "dovrik.ini").string();

    std::printf("Load and save of a %zu MB settings file (time, and peak memory above the program's own)\n\n",
                megabytes);
    std::printf("| shape | load | save | memory |\n|---|---|---|---|\n");
    int failures = 0;
    for (const Shape& shape : shapes) {
        {
            const std::string content = shape.make(bytes);
            std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        }
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(measure(path, shape.name));
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("| %s | failed | | |\n", shape.name);
            ++failures;
        }
    }
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
