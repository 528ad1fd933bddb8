// dovrik-render's command line with any arguments, and any bytes in the one file they may name (as
// a text, settings or batch file): the reading ends in a usage error or in a command that can run,
// whose every value lies where the renderer expects it.
#include "FuzzSupport.h"

#include "LayoutFields.h"
#include "RenderCommand.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace dovrik;

namespace {

// The input is the file's bytes, then the arguments, each ended by a NUL byte; an argument "@"
// names the file.
struct Case {
    std::string file;
    std::vector<std::string> args;
};

Case readCase(std::string_view input)
{
    Case c;
    std::size_t start = 0;
    bool first = true;
    while (start <= input.size()) {
        std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string part(input.substr(start, end - start));
        if (first)
            c.file = part;
        else
            c.args.push_back(part == "@" ? ScratchFolder::path() + "/input" : part);
        first = false;
        start = end + 1;
    }
    return c;
}

// Arguments that name other files could read a device without end (/dev/zero) or wait on a pipe;
// a name without a folder reads, at worst, a file of the folder the fuzzer runs in.
bool namesOnlyTheScratchFile(const Case& c)
{
    for (const std::string& argument : c.args)
        if (argument.find('/') != std::string::npos && !argument.starts_with(ScratchFolder::path()))
            return false;
    return true;
}

void checkRunnable(const RenderCommand& command)
{
    if (command.help || command.version)
        return;
    FUZZ_CHECK(command.jobs >= 1 && command.jobs <= static_cast<std::size_t>(MaxJobs));
    FUZZ_CHECK(command.pixelsPerInch >= 1);
    FUZZ_CHECK(!command.output.empty() || command.printSettings);
    const bool numbered = command.output.find("{n}") != std::string::npos;
    FUZZ_CHECK(command.batch.has_value() == numbered);
    const RenderSettings& settings = command.settings;
    for (const LayoutField& field : LayoutFields)
        FUZZ_CHECK(settings.*field.member >= field.min && settings.*field.member <= field.max);
    FUZZ_CHECK(isFrameSize(settings.frame.size));
    FUZZ_CHECK(settings.wiggleMs >= MinWiggleMs && settings.wiggleMs <= MaxWiggleMs);
    FUZZ_CHECK(settings.font.name.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(!settings.font.name.empty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // "-" reads standard input, which must end at once rather than wait for a terminal.
    const int empty = ::open("/dev/null", O_RDONLY);
    FUZZ_CHECK(empty >= 0 && ::dup2(empty, STDIN_FILENO) == STDIN_FILENO);
    ::close(empty);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Case c = readCase({reinterpret_cast<const char*>(data), size});
    if (!namesOnlyTheScratchFile(c))
        return 0;
    writeWholeFile(ScratchFolder::path() + "/input", c.file);
    try {
        checkRunnable(parseRenderCommand(c.args));
    } catch (const UsageError&) {
        // A command line that cannot run is refused with its reason; anything else thrown is a fault.
    }
    return 0;
}
