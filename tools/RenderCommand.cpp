#include "RenderCommand.h"

#include "AsciiCase.h"
#include "FileReading.h"
#include "IntegerText.h"
#include "LineBreaks.h"
#include "ProfileFile.h"
#include "SettingsFile.h"

#include <QStringDecoder>

#include <algorithm>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace dovrik {

const char* const RenderUsage =
    "Usage: dovrik-render [--text TEXT | --text-file FILE] [--settings FILE] [--set KEY=VALUE]...\n"
    "                     [--ppi N] [--format bmp|png] [--print-settings] --output FILE\n"
    "\n"
    "Renders TEXT as a side-by-side stereo pair; characters between two '#' float.\n"
    "\n"
    "  --text TEXT        the text; a newline in TEXT is a line break\n"
    "  --text-file FILE   read the text from FILE (UTF-8), or from standard input for '-'\n"
    "  --set KEY=VALUE    one setting, as the settings file holds it; may be repeated:\n"
    "                     FontColor, FontName, FontSize (points), FontStyle, BGColor, WordWrap,\n"
    "                     LineSpace, Shift, Margin, MidSpace, RefPattern, RefColor\n"
    "  --settings FILE    start from a settings file (its values come before --set)\n"
    "  --print-settings   write the effective settings to standard output, as the settings\n"
    "                     file holds them; renders only with --output\n"
    "  --ppi N            pixels per inch for FontSize (default 96)\n"
    "  --format bmp|png   file format (default bmp, whatever the extension)\n"
    "  --output FILE      where to write the image; a file is replaced whole or not at all,\n"
    "                     a pipe or device (/dev/stdout) is written directly\n"
    "  --help             show this text\n";

namespace {

// The text of a file, or of standard input for "-"; anything that cannot be read as such (a folder,
// a file without permission, a closed standard input, a read error) is refused with its source
// named, rather than rendered as an empty text.
std::string readTextFile(const std::string& path)
{
    const bool standardInput = path == "-";
    const std::string source = standardInput ? "standard input" : "the text file " + path;
    const FileDescriptor file = standardInput ? FileDescriptor() : openForReading(path);
    const int fd = standardInput ? STDIN_FILENO : file.get();
    struct stat info {};
    std::string content;
    const ReadStatus status = ::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)
                                  ? ReadStatus::Failed
                                  : readToEnd(fd, content, MaxTextBytes);
    if (status == ReadStatus::TooLarge)
        throw UsageError(source + " holds more than " + std::to_string(MaxTextBytes) +
                         " bytes, more text than any image within the size limit can show");
    if (status == ReadStatus::Failed)
        throw UsageError("cannot read " + source);
    return content;
}

std::int32_t toInteger(const std::string& text)
{
    try {
        return textToInteger(text);
    } catch (const ConvertError& error) {
        throw UsageError(error.what());
    }
}

} // namespace

std::u32string textFromUtf8(const std::string& utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (decoder.hasError())
        throw UsageError("the text is not valid UTF-8");
    return withCrLfBreaks(decoded.toStdU32String());
}

void applySetting(RenderSettings& settings, const std::string& key, const std::string& value,
                  std::int32_t pixelsPerInch)
{
    const auto found = std::find_if(SettingKeys.begin(), SettingKeys.end(), [&](const SettingKey& row) {
        return equalIgnoringAsciiCase(row.key, key);
    });
    if (found == SettingKeys.end())
        throw UsageError("unknown setting " + key);
    RenderSettingsHolders holders(settings);
    // Unlike the settings file, a value given on the command line that does not convert is an error:
    // quietly keeping the old value would render something the user did not ask for.
    try {
        if (found->kind == ReadKind::Text)
            found->holdText(holders, value);
        else
            found->holdInteger(holders, textToInteger(value), pixelsPerInch);
    } catch (const ConvertError& error) {
        throw UsageError(error.what());
    }
}

void loadSettingsFile(RenderSettings& settings, const std::string& path, std::int32_t pixelsPerInch)
{
    if (!settingsFileExists(path))
        throw UsageError("cannot read the settings file " + path);
    RenderSettingsHolders holders(settings);
    try {
        readSettings(holders, path, pixelsPerInch);
    } catch (const ProfileReadError&) {
        throw UsageError("cannot read the settings file " + path);
    } catch (const ConvertError& error) {
        throw UsageError(error.what());
    }
}

RenderCommand parseRenderCommand(const std::vector<std::string>& args)
{
    RenderCommand command;
    std::vector<std::pair<std::string, std::string>> sets;
    std::optional<std::string> text;
    std::optional<std::string> settingsFile;
    bool haveOutput = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            command.help = true;
            return command;
        }
        if (option == "--print-settings") {
            command.printSettings = true;
            continue;
        }
        const bool takesValue = option == "--text" || option == "--text-file" || option == "--set" ||
                                option == "--settings" || option == "--ppi" || option == "--format" ||
                                option == "--output";
        if (!takesValue)
            throw UsageError("unknown option " + option);
        if (i + 1 == args.size())
            throw UsageError("missing value for " + option);
        const std::string& value = args[++i];

        if (option == "--text" || option == "--text-file") {
            if (text)
                throw UsageError("give the text only once, with --text or --text-file");
            text = option == "--text" ? value : readTextFile(value);
        } else if (option == "--set") {
            const auto equals = value.find('=');
            if (equals == std::string::npos)
                throw UsageError("--set needs KEY=VALUE, not " + value);
            sets.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (option == "--settings") {
            settingsFile = value;
        } else if (option == "--ppi") {
            command.pixelsPerInch = toInteger(value);
            if (command.pixelsPerInch < 1)
                throw UsageError("--ppi must be 1 or more");
        } else if (option == "--format") {
            if (value == "bmp")
                command.format = ImageFormat::Bmp;
            else if (value == "png")
                command.format = ImageFormat::Png;
            else
                throw UsageError("unknown format " + value + " (bmp or png)");
        } else {
            command.output = value;
            haveOutput = true;
        }
    }

    if (haveOutput && command.output.empty())
        throw UsageError("--output needs a file name");
    if (!haveOutput && !command.printSettings)
        throw UsageError("--output FILE is required");
    if (text)
        command.settings.text = textFromUtf8(*text);
    // Sizes in points depend on --ppi wherever it stands on the line; the file comes before --set.
    if (settingsFile)
        loadSettingsFile(command.settings, *settingsFile, command.pixelsPerInch);
    for (const auto& [key, value] : sets)
        applySetting(command.settings, key, value, command.pixelsPerInch);
    return command;
}

} // namespace dovrik
