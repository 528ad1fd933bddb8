// The command line of dovrik-render, parsed into what one run renders and where it goes.
#pragma once

#include "BatchLines.h"
#include "ImageFile.h"
#include "RenderSettings.h"
#include "UsableProcessors.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dovrik {

// A command line that cannot be run as given; exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most --jobs allows: more threads than that would only wait for each other.
inline constexpr std::int32_t MaxJobs = 256;


struct RenderCommand {
    bool help = false;
    bool version = false;
    bool printSettings = false;
    // --text or --text-file, as textFromUtf8 gives it; empty without either.
    std::u32string text;
    RenderSettings settings;
    // --ppi: what a size in points is in pixels, and so the density the image files say.
    std::int32_t pixelsPerInch = 96;
    // --format, else what the output's extension names (BMP for standard output).
    ImageFileFormat format = ImageFileFormat::Bmp;
    // Empty: nothing to render. "-" on the command line arrives as /dev/stdout. With a batch, the
    // name holds {n} for each line's number.
    std::string output;
    // Threads to render with: --jobs, else the usable processors, at most MaxJobs.
    std::size_t jobs = std::min<std::size_t>(usableProcessors(), MaxJobs);
    // --batch: one image for each line, in UTF-8 as the file holds it; an empty line gives none.
    std::optional<BatchLines> batch;
};

// The output of a batch's line number (1 on) of lineCount: each {n} replaced by the number with as
// many leading zeros as make it as wide as lineCount.
std::string batchOutputFor(const std::string& pattern, std::size_t number, std::size_t lineCount);

// What --help prints, in the run's language.
std::string renderUsage();

// The most text a run reads: no image within the surface's size limit (1 GiB at 4 bytes a pixel)
// can show more characters than half its pixels, since each one takes at least one column of one
// row in each panel.
inline constexpr std::size_t MaxTextBytes = 134'217'728;

// Reads the options (without the program name); an option's value follows it as the next argument
// or after '=' (--output=FILE), and "--" ends the options. --help and --version end the reading
// where they stand. Text files are read here, so that every problem with the input is reported
// before anything is rendered or written.
RenderCommand parseRenderCommand(const std::vector<std::string>& args);

// Sets one value the way the settings file would hold it; FontSize is in points at pixelsPerInch.
// A value that does not convert is a UsageError.
void applySetting(RenderSettings& settings, const std::string& key, const std::string& value,
                  std::int32_t pixelsPerInch);

// UTF-8 text with LF or CR LF line ends as the text box gives it: code points, breaks as CR LF.
std::u32string textFromUtf8(std::string_view utf8);

} // namespace dovrik
