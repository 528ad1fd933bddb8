// dovrik-render: renders a text to a stereo-pair image from the command line, without a display.
#include "common/UserMessage.h"
#include "export/BitmapWriter.h"
#include "render/PaintStereoPair.h"
#include "settings/SettingsFile.h"
#include "surface/QtDrawingSurface.h"
#include "tools/PngWriter.h"
#include "tools/RenderCommand.h"

#include <QGuiApplication>

#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

void Report(const std::string& message)
{
    std::cerr << "dovrik-render: " << WithFinalPeriod(message) << '\n';
}

void WriteImage(const RenderCommand& command, const QtDrawingSurface& surface)
{
    if (command.Format == ImageFormat::Png)
        WritePngFile(surface.Image(), command.Output);
    else
        WriteBitmapFile(surface, command.Output);
}

// A failed write must not leave a half-written file that we created; a file or device that was
// there before (a pipe, /dev/full) is left alone.
void RemoveIfCreated(const std::string& path, bool existedBefore)
{
    std::error_code error;
    if (!existedBefore && std::filesystem::is_regular_file(path, error))
        std::filesystem::remove(path, error);
}

} // namespace

int main(int argc, char* argv[])
{
    RenderCommand command;
    try {
        command = ParseRenderCommand(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        Report(error.what());
        std::cerr << "Try 'dovrik-render --help'.\n";
        return ExitUsage;
    }
    if (command.Help) {
        std::cout << RenderUsage;
        return 0;
    }
    if (command.PrintSettings) {
        RenderSettingsHolders holders(command.Settings);
        std::cout << SettingsText(holders, command.PixelsPerInch) << std::flush;
        if (command.Output.empty())
            return 0;
    }

    // Rendering needs fonts and a palette but never a screen; scripts must not have to say so.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    std::error_code ignored;
    const bool existedBefore = std::filesystem::exists(command.Output, ignored);
    try {
        QtDrawingSurface surface(1, 1);
        PaintStereoPair(command.Settings, surface);
        WriteImage(command, surface);
    } catch (const std::exception& error) {
        RemoveIfCreated(command.Output, existedBefore);
        Report(error.what());
        return ExitFailure;
    }
    return 0;
}
