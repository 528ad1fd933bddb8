// How long a load and a save of a large settings file take, and how much memory above the program's
// own each needs, for files of several shapes. Every load and every save runs in a child process of
// its own, so that its peak resident memory is its own; the times are medians over the repetitions,
// wall clock with the CPU time in brackets.
//   settings_file_benchmark [megabytes [repetitions]]     (default 50 and 3)
#include "SettingsFile.h"

#include <algorithm>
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

// One row of the results table: a label and a generator. The size passed to make is a target, not
// an exact length, since whole pieces and fixed sections can push the text slightly past it.
struct Shape {
    const char* name;
    std::function<std::string(std::size_t bytes)> make;
};

// Appends whole pieces until the text holds at least the wanted bytes: the 11-character
// "Key=value\r\n" with bytes = 25 gives three pieces, 33 characters. The piece must not be empty,
// or the loop would never end for a nonzero size.
std::string repeated(const std::string& piece, std::size_t bytes)
{
    std::string text;
    // The overshoot is always less than one piece, so this single reservation covers the whole
    // loop.
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

const std::string SettingsSection = "[Settings]\r\nFontColor=clRed\r\nWordWrap=300\r\nRefColor=clBlue\r\n";

// Puts the byte order mark FF FE first, then each character followed by a zero byte, so "A="
// becomes FF FE 41 00 3D 00. This holds for ASCII input only.
std::string utf16Le(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + 2 * ascii.size());
    for (const char c : ascii) {
        bytes += c;
        // Has to be a char: appending the string literal "\0" would add nothing.
        bytes += '\0';
    }
    return bytes;
}

const Shape shapes[] = {
    {"line ends (LF)", [](std::size_t bytes) { return std::string(bytes, '\n'); }},
    {"line ends (CR LF)", [](std::size_t bytes) { return repeated("\r\n", bytes); }},
    {"lines of \"=\"", [](std::size_t bytes) { return repeated("=\n", bytes); }},
    {"lines of \"[\"", [](std::size_t bytes) { return repeated("[\n", bytes); }},
    {"lines of \"[]\"", [](std::size_t bytes) { return repeated("[]\n", bytes); }},
    {"one line, no line end", [](std::size_t bytes) { return std::string(bytes, 'x'); }},
    {"keys of another section, settings last",
     [](std::size_t bytes) { return "[Other]\r\n" + repeated("Key=value\r\n", bytes) + SettingsSection; }},
    {"sections, settings last",
     [](std::size_t bytes) { return repeated("[Section]\r\nA=1\r\n", bytes) + SettingsSection; }},
    {"one long value",
     [](std::size_t bytes) { return "[Settings]\r\nFontName=" + std::string(bytes, 'x') + "\r\n"; }},
    {"keys in the settings section",
     [](std::size_t bytes) { return SettingsSection + repeated("Unknown=value\r\n", bytes); }},
    {"lines of \"[\" in the settings section",
     [](std::size_t bytes) { return SettingsSection + repeated("[\n", bytes); }},
    {"UTF-16, keys of another section",
     [](std::size_t bytes) {
         // Encoding doubles the length, so half the size goes in: 25 MB of text makes a file of
         // about 50 MB.
         return utf16Le("[Other]\r\n" + repeated("Key=value\r\n", bytes / 2) + SettingsSection);
     }},
    {"UTF-16, one long value",
     [](std::size_t bytes) {
         return utf16Le("[Settings]\r\nFontName=" + std::string(bytes / 2, 'x') + "\r\n");
     }},
};

// The process's resident memory in kilobytes, now ("VmRSS") or at its peak ("VmHWM").
long residentKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The field must include its colon, because strtol starts right behind it, skips the
        // blanks and stops at the unit: "VmHWM:   1234 kB" gives 1234.
        if (line.starts_with(field))
            return std::strtol(line.c_str() + std::char_traits<char>::length(field), nullptr, 10);
    }
    // Reached when the status file can't be opened or has no such field.
    return 0;
}

// User plus system time of the calling process alone; RUSAGE_SELF leaves out its children.
double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Travels from child to parent as raw bytes through a pipe, so it must stay trivially copyable: no
// strings, containers or pointers.
struct Measurement {
    double seconds = 0;
    double cpuSeconds = 0;
    long kilobytes = 0; // peak resident memory above what the process held before
};

// In the child: runs the work and writes what it took to fd.
int measure(const std::function<void()>& work, int fd)
{
    // A child starts with its parent's peak; "5" sets the peak back to what it holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    // Read after the peak is reset and before the work, so memory inherited from the parent is not
    // charged to the work. The clock starts last, which keeps these readings out of the time.
    const long before = residentKilobytes("VmRSS:");
    const double cpuBefore = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    Measurement m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.cpuSeconds = cpuSeconds() - cpuBefore;
    // The peak stays recorded after the work has freed its memory. With 4000 kB before and a peak
    // of 106400 kB, the work is charged 102400 kB.
    m.kilobytes = residentKilobytes("VmHWM:") - before;
    return ::write(fd, &m, sizeof m) == sizeof m ? 0 : 1;
}

// Forks, runs the work in the child and fills result from the pipe. Whatever the work changes in
// memory is lost with the child; use result only when this returns true.
bool inChild(const std::function<void()>& work, Measurement& result)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::_exit(measure(work, fds[1]));
    }
    ::close(fds[1]);
    // Blocks until the child has written or ended. The parent's own write end must already be
    // closed, or a child that died without writing would leave this waiting forever. A failed fork
    // also ends here, with nothing read.
    const bool got = ::read(fds[0], &result, sizeof result) == sizeof result;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void writeFile(const std::string& path, const Shape& shape, std::size_t bytes)
{
    const std::string content = shape.make(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Takes a copy because it sorts. The CPU time shown belongs to the run with the median wall time,
// while the memory is the highest of all runs. There must be at least one run.
std::string summary(std::vector<Measurement> runs)
{
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    // An even count takes the upper middle: of four runs, index 2, the third fastest.
    const Measurement& median = runs[runs.size() / 2];
    long kilobytes = 0;
    for (const Measurement& m : runs)
        kilobytes = std::max(kilobytes, m.kilobytes);
    char text[96];
    std::snprintf(text, sizeof text, "%.3f s (%.3f s) | %.0f MB", median.seconds, median.cpuSeconds,
                  static_cast<double>(kilobytes) / 1024.0);
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    // At least one repetition, since summary needs a run to pick from.
    const int repetitions = std::max(1, argc > 2 ? std::atoi(argv[2]) : 3);
    const std::size_t bytes = megabytes * 1024 * 1024;
    // The process id keeps benchmarks running at the same time out of each other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("dovrik-settings-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "dovrik.ini").string();

    std::printf("Load and save of a %zu MB settings file: median time of %d runs (CPU time), and peak "
                "memory above the program's own (MB are MiB)\n\n",
                megabytes, repetitions);
    std::printf("| shape | load | load memory | save | save memory |\n|---|---|---|---|---|\n");
    int failures = 0;
    for (const Shape& shape : shapes) {
        std::vector<Measurement> loads;
        std::vector<Measurement> saves;
        bool ok = true;
        // This one file serves all the loads and the first save.
        writeFile(path, shape, bytes);
        // The first failure ends this loop and, as ok stays false, skips the saves too.
        for (int run = 0; run < repetitions && ok; ++run) {
            Measurement m;
            ok = inChild(
                [&] {
                    // Built inside the child, so its cost counts towards the measurement.
                    RenderSettings settings;
                    static_cast<void>(readSettings(settings, path, 96));
                },
                m);
            loads.push_back(m);
        }
        for (int run = 0; run < repetitions && ok; ++run) {
            // Each save starts from the file of the shape, not from what the last one wrote.
            if (run > 0)
                writeFile(path, shape, bytes);
            Measurement m;
            ok = inChild(
                [&] {
                    RenderSettings settings;
                    settings.viewMode = ViewMode::Cross;
                    saveSettings(settings, path, 96);
                },
                m);
            saves.push_back(m);
        }
        if (ok) {
            std::printf("| %s | %s | %s |\n", shape.name, summary(loads).c_str(), summary(saves).c_str());
        } else {
            std::printf("| %s | failed | | | |\n", shape.name);
            ++failures;
        }
        // Shows each row as soon as its shape is done, even when the output goes to a file or
        // pipe.
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
