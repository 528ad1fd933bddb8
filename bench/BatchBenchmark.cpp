// How long dovrik-render --batch takes, and its peak resident memory, for batches of many empty
// lines, of 1,000 short real lines and of 128 MiB of line ends, with one, two and many threads, and of
// a dozen lines of large images with up to 64.
// Each run is a process of its own, the batches' runs taken in turn; the figures are medians.
//   batch_benchmark DOVRIK_RENDER [runs]     (default 5 runs)
#include "SafeFileWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dovrik;

namespace {

struct Run {
    double seconds = 0;
    long kilobytes = 0;
};

void writeFile(const std::string& path, const std::string& content)
{
    SafeFileWriter writer(path, SpecialTarget::Refuse);
    writer.write(content);
    writer.commit();
}

// Mixed Japanese and ASCII with raised runs, 5 to 40 characters a line, the same for every run.
std::string shortLines(std::size_t count)
{
    const char* const words[] = {"ab#cd#", "立体", "#視#", "line", "text", "floats", "☃", "Dovrik"};
    std::string lines;
    unsigned seed = 7;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245 + 12345;
        const std::size_t length = 5 + (seed >> 16) % 36;
        std::string line;
        for (std::size_t w = i; line.size() < length; ++w)
            line.append(words[(w * 5 + seed) % std::size(words)]).append(" ");
        lines.append(line).append("\n");
    }
    return lines;
}

// The lines joined into lines of perLine each, so that each image holds many of them.
std::string joinedLines(const std::string& lines, std::size_t perLine)
{
    std::string joined;
    std::size_t inLine = 0;
    for (const char c : lines) {
        if (c != '\n') {
            joined += c;
        } else if (++inLine == perLine) {
            joined += '\n';
            inLine = 0;
        } else {
            joined += ' ';
        }
    }
    return joined;
}

// One run of dovrik-render with its standard error dropped; nullopt when it failed. Forked rather
// than spawned, so that the child's peak memory is its own, not this program's before the exec.
std::optional<Run> render(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (child < 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return Run{took.count(), usage.ru_maxrss};
}

struct Batch {
    const char* name;
    std::string file;
    std::string jobs;
    std::vector<Run> runs;
    bool failed = false;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: batch_benchmark DOVRIK_RENDER [runs]\n");
        return 2;
    }
    const std::string program = argv[1];
    const int runs = std::max(1, argc > 2 ? std::atoi(argv[2]) : 5);
    const auto folder =
        std::filesystem::temp_directory_path() / ("dovrik-batch-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string empty = (folder / "empty.txt").string();
    const std::string real = (folder / "real.txt").string();
    const std::string ends = (folder / "ends.txt").string();
    writeFile(empty, std::string(1'000'000, '\n'));
    writeFile(real, shortLines(1000));
    // NOLINTNEXTLINE(bugprone-string-constructor): 128 MiB of line ends is the case measured.
    writeFile(ends, std::string(134'217'728, '\n'));

    // Lines of large images, whose memory the budget shares out between the threads.
    const std::string large = (folder / "large.txt").string();
    writeFile(large, joinedLines(shortLines(6000), 500));

    std::vector<Batch> batches;
    for (const char* jobs : {"1", "2", "15"}) {
        batches.push_back({"1,000,000 empty lines", empty, jobs, {}, false});
        batches.push_back({"1,000 short lines, PNG", real, jobs, {}, false});
        batches.push_back({"128 MiB of line ends", ends, jobs, {}, false});
    }
    for (const char* jobs : {"1", "2", "15", "64"})
        batches.push_back({"12 lines of 10,000 characters, PNG", large, jobs, {}, false});
    const std::string output = (folder / "card-{n}.png").string();
    for (int run = 0; run < runs; ++run)
        for (Batch& batch : batches) {
            const std::optional<Run> measured =
                render({program, "--batch", batch.file, "--jobs", batch.jobs, "--output", output});
            if (measured)
                batch.runs.push_back(*measured);
            else
                batch.failed = true;
        }
    std::filesystem::remove_all(folder);

    std::printf("dovrik-render --batch, median of %d runs taken in turn\n\n", runs);
    std::printf("| batch | --jobs | time | peak memory |\n|---|---|---|---|\n");
    int failures = 0;
    for (Batch& batch : batches) {
        if (batch.failed) {
            std::printf("| %s | %s | failed | |\n", batch.name, batch.jobs.c_str());
            ++failures;
            continue;
        }
        std::sort(batch.runs.begin(), batch.runs.end(),
                  [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
        const Run& median = batch.runs[batch.runs.size() / 2];
        long kilobytes = 0;
        for (const Run& r : batch.runs)
            kilobytes = std::max(kilobytes, r.kilobytes);
        std::printf("| %s | %s | %.3f s | %.0f MB |\n", batch.name, batch.jobs.c_str(), median.seconds,
                    static_cast<double>(kilobytes) / 1024.0);
    }
    return failures == 0 ? 0 : 1;
}
