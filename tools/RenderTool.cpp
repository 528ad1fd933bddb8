// dovrik-render: renders a text to a stereo-pair image from the command line, without a display.
#include "BatchRefusals.h"
#include "ErrorText.h"
#include "ImageFile.h"
#include "ImageSizeLimit.h"
#include "InOrderWork.h"
#include "LargeBlocks.h"
#include "MemoryBudget.h"
#include "PrintSize.h"
#include "RenderCommand.h"
#include "SafeFileWriter.h"
#include "SettingsFile.h"
#include "SystemColors.h"
#include "ToolkitNotes.h"
#include "Translation.h"
#include "Version.h"

#include <QGuiApplication>
#include <QLocale>

#include <algorithm>
#include <csignal>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include <unistd.h>

using namespace dovrik;

static_assert(MaxTextBytes == MaxImagePixels / 2,
              "the text limit follows the image limit: one column of one row per character and panel");

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// A message of several lines reports several problems, each on a line of its own.
void report(const std::string& message)
{
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = message.find('\n', start)) != std::string::npos; start = end + 1)
        std::cerr << "dovrik-render: " << withFinalPeriod(message.substr(start, end - start)) << '\n';
    std::cerr << "dovrik-render: " << withFinalPeriod(message.substr(start)) << '\n';
}

// Whether the text reached standard output whole; a full disk or a closed output is reported with
// failure, since a script reading it would otherwise take a cut text for the whole.
bool print(const std::string& text, const QString& failure)
{
    std::cout << text << std::flush;
    if (!std::cout)
        report(failure.toStdString());
    return static_cast<bool>(std::cout);
}

// The count of lines done, on standard error's one line, rewritten in place.
void showProgress(std::size_t done, std::size_t total)
{
    std::cerr << "\rdovrik-render: " << done << '/' << total << std::flush;
}

// Clears the progress line, so that a message or the shell's prompt starts on a clean one.
void clearProgress()
{
    std::cerr << "\r\033[K" << std::flush;
}

// The memory the images of a run may hold at once, whatever the jobs, the cores and the images: a
// thread whose image would go past it waits (an image that alone needs more is made while no other
// holds any). Only the formats that take the picture whole (JPEG, GIF) hold much of it; a bitmap or
// a PNG file holds its bands in flight alone.
constexpr std::size_t ImageMemoryBytes = std::size_t{256} << 20;
// A batch's threads paint an image each on one thread, whose bands the budget holds: beside them
// each holds its fonts and glyphs, a few MB, and no more of them work than the budget leaves 10 MB
// each.
constexpr std::size_t BatchThreadBytes = std::size_t{10} << 20;

std::size_t jobsWithin(std::size_t jobs, std::size_t memory, std::size_t perThread)
{
    return std::clamp<std::size_t>(memory / perThread, 1, std::max<std::size_t>(jobs, 1));
}

// A batch's threads need nothing of their own: each image makes its surfaces as it paints.
struct NoState {};

// The message a batch's line failed with, if it did.
std::optional<std::string> renderLine(const RenderCommand& command, const std::vector<RefusedLine>& refused,
                                      MemoryBudget& budget, std::size_t index)
{
    const BatchLines& lines = *command.batch;
    if (lines[index].empty())
        return std::nullopt;
    try {
        const std::string output = batchOutputFor(command.output, index + 1, lines.size());
        if (std::optional<std::string> why = refusal(refused, index, output))
            return why;
        writeImageFile({shareText(textFromUtf8(lines[index])), command.settings}, command.format, output,
                       command.pixelsPerInch, SpecialTarget::WriteDirectly, 1, &budget);
        return std::nullopt;
    } catch (...) {
        return currentErrorText();
    }
}

// One image for each line that is not empty, in one process: Qt and the fonts start once. The lines
// are rendered side by side on the command's threads and reported in their order. A line that fails
// is reported with its number, and the lines after it are still rendered.
int renderBatch(const RenderCommand& command, const std::vector<RefusedLine>& refused, MemoryBudget& budget)
{
    const std::size_t count = command.batch->size();
    prepareSystemColors();
    NoState none;
    InOrderWork<NoState, std::optional<std::string>> work(
        count, jobsWithin(command.jobs, ImageMemoryBytes, BatchThreadBytes), none,
        [&command, &refused, &budget](NoState&, std::size_t index) {
            return renderLine(command, refused, budget, index);
        });
    // Progress is for a person watching; a log or a pipe gets the messages alone.
    const bool progress = ::isatty(STDERR_FILENO) == 1;
    bool failed = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (progress)
            showProgress(i, count);
        const std::optional<std::string> failure = work.next();
        if (!failure)
            continue;
        if (progress)
            clearProgress();
        report(dovrikText("dovrik-render", "line %1: %2")
                   .arg(QString::number(i + 1), QString::fromStdString(*failure))
                   .toStdString());
        failed = true;
    }
    if (progress)
        clearProgress();
    return failed ? ExitFailure : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    returnLargeBlocksWhenFreed();
    // Past a file size limit a write should fail and be reported, not kill the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Loaded before the command line is read, whose faults are reported in the same language.
    loadTranslation(Speaker::RenderTool, languageFor(QLocale::system().uiLanguages()));
    RenderCommand command;
    try {
        command = parseRenderCommand(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) {
        report(outOfMemoryText());
        return ExitFailure;
    } catch (...) {
        report(currentErrorText());
        std::cerr << dovrikText("dovrik-render", "Try 'dovrik-render --help'.\n").toStdString();
        return ExitUsage;
    }
    if (command.help)
        return print(renderUsage(), dovrikText("dovrik-render", "cannot write the usage to standard output"))
                   ? 0
                   : ExitFailure;
    if (command.version)
        return print("dovrik-render " DOVRIK_VERSION "\n",
                     dovrikText("dovrik-render", "cannot write the version to standard output"))
                   ? 0
                   : ExitFailure;
    // Now, before the toolkit opens descriptors of its own: one of them could take the number of a
    // closed descriptor named as the output, and the image would go into it. A batch's lines are
    // refused one by one, as any line's failure is.
    std::vector<RefusedLine> refused;
    try {
        if (command.batch)
            refused = refusedLines(command);
        else
            requireOpenDescriptor(command.output);
    } catch (const std::bad_alloc&) {
        report(outOfMemoryText());
        return ExitFailure;
    } catch (const ClosedDescriptorError&) {
        report(currentErrorText());
        return ExitFailure;
    }
    if (command.printSettings) {
        if (!print(settingsText(command.settings, command.pixelsPerInch),
                   dovrikText("dovrik-render", "cannot write the settings to standard output")))
            return ExitFailure;
        if (command.output.empty())
            return 0;
    }

    // Rendering needs fonts and a palette but never a screen; scripts must not have to say so.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    keepToolkitNotesOffStandardError();
    QGuiApplication application(argc, argv);

    // A print too wide to fuse is still written: it may be meant to be cut, or viewed cross-eyed.
    if (const std::optional<double> apart = printedSeparationMm(command.settings);
        apart && *apart > EyeSeparationMm)
        report(dovrikText("dovrik-render",
                          "warning: at a print width of %1 mm the page's corresponding points lie "
                          "%2 mm apart, farther than the eyes (%3 mm): the pair cannot be fused "
                          "by looking in parallel")
                   .arg(command.settings.printWidthMm)
                   .arg(*apart, 0, 'f', 1)
                   .arg(EyeSeparationMm, 0, 'f', 0)
                   .toStdString());

    MemoryBudget budget(ImageMemoryBytes);
    if (command.batch)
        return renderBatch(command, refused, budget);
    try {
        // A pipe, a device or a descriptor named as the output (a named pipe, /dev/stdout) is written
        // directly, as Unix tools do; a file is replaced whole or not at all.
        writeImageFile({shareText(std::move(command.text)), command.settings}, command.format, command.output,
                       command.pixelsPerInch, SpecialTarget::WriteDirectly, command.jobs, &budget);
    } catch (...) {
        report(currentErrorText());
        return ExitFailure;
    }
    return 0;
}
