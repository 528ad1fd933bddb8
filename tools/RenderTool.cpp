// dovrik-render: renders a text to a stereo-pair image from the command line, without a display.
#include "ErrorText.h"
#include "ImageFile.h"
#include "ImageSizeLimit.h"
#include "RenderCommand.h"
#include "SafeFileWriter.h"
#include "SettingsFile.h"
#include "ToolkitNotes.h"
#include "Translation.h"
#include "Version.h"

#include <QGuiApplication>
#include <QLocale>

#include <csignal>
#include <exception>
#include <iostream>
#include <new>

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

} // namespace

int main(int argc, char* argv[])
{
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
    // closed descriptor named as the output, and the image would go into it.
    try {
        requireOpenDescriptor(command.output);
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

    try {
        // A pipe, a device or a descriptor named as the output (a named pipe, /dev/stdout) is written
        // directly, as Unix tools do; a file is replaced whole or not at all.
        writeImageFile(command.settings, command.format, command.output, SpecialTarget::WriteDirectly);
    } catch (...) {
        report(currentErrorText());
        return ExitFailure;
    }
    return 0;
}
