/*
 * Turns the arguments of dovrik-render into one RenderCommand and reports mistakes in them as
 * UsageError. The arguments are taken in order: each is looked up in a table of options, whose
 * functions check the value and store it in OptionValues, the state they share. Only after the
 * last argument are the stored values put together: the settings file first, then --set, then the
 * options that replace single settings. Because of that order an option wins over the file
 * wherever it stands on the line. The decoding of texts and the naming of batch outputs can also
 * be called on their own.
 */
#include "RenderCommand.h"

#include "ErrorText.h"
#include "FileReading.h"
#include "FormatTable.h"
#include "IntegerText.h"
#include "LineBreaks.h"
#include "NamedValues.h"
#include "ProfileFile.h"
#include "SettingsFile.h"
#include "Translation.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace dovrik {

namespace {

// A text of dovrik-render in the run's language, with %1, %2… replaced by the values in one pass, so
// that a value holding "%2" stays as it is.
template <typename... Values> std::string said(const QString& text, const Values&... values)
{
    // A text without values skips arg altogether, and if constexpr leaves the unused branch out of
    // the instantiation.
    if constexpr (sizeof...(Values) == 0)
        return text.toStdString();
    else
        return text.arg(QString::fromStdString(values)...).toStdString();
}

} // namespace

// One literal, and so one text to translate. The ranges and defaults in it are written out and do
// not follow the constants that the options table checks against, so a change to a limit or a new
// option has to be made in both places.
std::string renderUsage()
{
    return said(dovrikText(
        "dovrik-render",
        "Usage: dovrik-render [--text TEXT | --text-file FILE] [--settings FILE] [--set KEY=VALUE]...\n"
        "                     [--ppi N] [--view MODE] [--anaglyph COLOURS] [--anaglyph-method METHOD]\n"
        "                     [--depth SYNTAX]\n"
        "                     [--frame WxH] [--packing PACKING] [--swap-eyes] [--format FORMAT]\n"
        "                     [--wiggle-ms MS] [--print-width MM] [--transparent] [--period PIXELS]\n"
        "                     [--pattern random|FILE] [--seed N]\n"
        "                     [--guides on|off] [--jobs N] [--print-settings] --output FILE\n"
        "       dovrik-render --batch FILE [OPTION]... --output NAME{n}.EXT\n"
        "       dovrik-render --help | --version\n"
        "\n"
        "Renders TEXT as a side-by-side stereo pair; characters between two '#' float.\n"
        "\n"
        "  --text TEXT        the text; a newline in TEXT is a line break\n"
        "  --text-file FILE   read the text from FILE (UTF-8), or from standard input for '-'\n"
        "  --batch FILE       one image for each line of FILE (UTF-8; '-' for standard input),\n"
        "                     written to --output with {n} replaced by the line's number, padded\n"
        "                     with zeros to the width of the last one; an empty line gives no\n"
        "                     image; a line that fails is reported and the others are written\n"
        "  --set KEY=VALUE    one setting, as the settings file holds it; may be repeated:\n"
        "                     FontColor, FontName, FontSize (points), FontStyle, BGColor, WordWrap,\n"
        "                     LineSpace, Shift, Margin, MidSpace, RefPattern, RefColor\n"
        "  --settings FILE    start from a settings file, or from standard input for '-'\n"
        "                     (its values come before --set)\n"
        "  --view MODE        parallel (default), cross (panels exchanged for cross-eyed viewing),\n"
        "                     anaglyph (one red-cyan image), left or right (one eye's picture),\n"
        "                     over-under (the left eye's above the right eye's), frame (both\n"
        "                     eyes packed for a 3D screen, see --frame), autostereogram (one\n"
        "                     picture of dots in which the text floats, for parallel viewing) or\n"
        "                     autostereogram-cross (the same for cross-eyed viewing); the default\n"
        "                     comes from --settings\n"
        "  --anaglyph COLOURS the anaglyph's colours: red-cyan (default), green-magenta or\n"
        "                     amber-blue, for glasses of those colours, left eye first; the default\n"
        "                     comes from --settings\n"
        "  --anaglyph-method METHOD  how the anaglyph makes its colours: grey (default: each eye's\n"
        "                     luminance in its filter's channels), half-colour (the left eye's\n"
        "                     luminance, the right eye's colours), colour (each eye's own channels) or\n"
        "                     dubois (Dubois's least-squares matrices in linear light, which keep\n"
        "                     colours and cut ghosting); the default comes from --settings\n"
        "  --frame WxH        the frame view for a 3D screen or headset: each eye's picture centred\n"
        "                     in a W x H frame (even numbers, such as 1920x1080), enlarged by the\n"
        "                     largest whole factor that fits; an eye larger than the frame is refused\n"
        "  --packing PACKING  how the frame view packs the two frames: sbs (side by side, 2W x H),\n"
        "                     sbs-half (each eye squeezed to W/2 x H), ou (over-under, W x 2H) or\n"
        "                     ou-half (each eye squeezed to W x H/2), or interleaved in one W x H\n"
        "                     frame: rows (even rows the left eye's, odd rows the right eye's),\n"
        "                     columns, or checkerboard (squares of one pixel); left eye left, on top\n"
        "                     or even; --frame and --packing default to --settings (1920x1080, sbs)\n"
        "  --swap-eyes        the frame view with the eyes exchanged, in every packing\n"
        "  --depth SYNTAX     marker (default: each '#' flips between the page and Shift above it) or\n"
        "                     levels (also '#1' to '#9' above the page, '#-1' to '#-9' below it, '#0'\n"
        "                     back on it, '##' a '#'); the default comes from --settings\n"
        "  --print-settings   write the effective settings to standard output, as a new settings\n"
        "                     file would hold them; renders only with --output\n"
        "  --ppi N            pixels per inch for FontSize (default 96)\n"
        "  --print-width MM   the density PNG and JPEG files say is chosen so that the picture\n"
        "                     prints MM millimetres wide, 10 to 5000 (default: --ppi, or from\n"
        "                     --settings); a warning tells when a pair seen in parallel would then\n"
        "                     print its page's points farther apart than the eyes (65 mm)\n"
        "  --format FORMAT    bmp, png, jpeg, jps or pns (a cross-eyed pair as stereo viewers\n"
        "                     read it, whatever --view says), gif (a wiggle animation of the\n"
        "                     left and the right eye's pictures in turn) or mpo (the two eyes'\n"
        "                     pictures as the JPEG file of a stereo photograph); the default comes\n"
        "                     from the output's extension: .png, .jpg or .jpeg, .jps, .pns, .gif,\n"
        "                     .mpo, anything else is bmp\n"
        "  --wiggle-ms MS     how long the wiggle animation shows each picture, 20 to 2000\n"
        "                     milliseconds (default 150, or from --settings)\n"
        "  --transparent      leave the page transparent in PNG files (PNS too), the text's\n"
        "                     antialiasing kept as its coverage, to lay the picture over any\n"
        "                     background, and in GIF files as their one transparent colour; the\n"
        "                     other formats keep the page; the anaglyph refuses it\n"
        "  --period PIXELS    how far apart an autostereogram repeats on the page, 20 to 1000\n"
        "                     (default 150, or from --settings); a level of depth changes it by\n"
        "                     twice Shift, as in the pair\n"
        "  --pattern random|FILE  what an autostereogram is made of: random dots in the font and page\n"
        "                     colours and the shades between (default), or the picture of an image\n"
        "                     file, scaled to one period's width and repeated\n"
        "  --seed N           where the random dots start, 0 to 4294967295 (default 1); the same\n"
        "                     settings always give the same picture\n"
        "  --guides on|off    two dots one period apart above an autostereogram, which fuse into\n"
        "                     three when the eyes are set right (default on)\n"
        "  --jobs N           threads to render with, 1 to 256: a batch's images, or the bands of\n"
        "                     one large image, side by side; the output is the same for every N\n"
        "                     (default: the processors this process may run on)\n"
        "  --output FILE      where to write the image, '-' for standard output (BMP unless\n"
        "                     --format says otherwise); a file is replaced whole or not at all,\n"
        "                     a pipe, a device or an open descriptor (/dev/stdout, /dev/fd/3)\n"
        "                     is written directly, where it stands (after >>, at the end)\n"
        "  -h, --help         show this text\n"
        "  --version          show the version\n"
        "\n"
        "A value may also follow its option after '=', as in --output=FILE. '--' ends the options;\n"
        "no arguments may follow it.\n"));
}

namespace {

// What --output holds for a batch's line numbers.
constexpr std::string_view BatchNumber = "{n}";

// The most characters of an argument that a message quotes: an argument of megabytes (a file's
// contents given in place of its name) must still give a message that can be read.
constexpr std::size_t MaxQuotedCharacters = 200;

// The argument, or its first MaxQuotedCharacters characters and "…" to say that it was cut. The cut
// falls between UTF-8 characters; a byte that starts none (an argument need not be UTF-8) counts as
// a character of its own.
std::string quoted(const std::string& argument)
{
    // end counts bytes, characters counts what the limit is about. The limit is tested before the
    // next character is taken, so an argument of exactly 200 characters comes back whole, and one
    // of 201 comes back as its first 200 and the ellipsis.
    std::size_t end = 0;
    for (std::size_t characters = 0; end < argument.size(); ++characters) {
        if (characters == MaxQuotedCharacters)
            return argument.substr(0, end) + "…";
        const auto lead = static_cast<unsigned char>(argument[end++]);
        // The lead byte tells how many continuation bytes may follow, and the loop takes only
        // bytes of that form, up to the end of the argument. So 0xE2 0x82 0xAC is one character of
        // three bytes, while 0xE2 before an 'a' is a character of one byte and the 'a' starts the
        // next.
        const int continuations = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        for (int k = 0; k < continuations && end < argument.size() &&
                        (static_cast<unsigned char>(argument[end]) & 0xC0) == 0x80;
             ++k)
            ++end;
    }
    return argument;
}

// A value that does not convert, as a usage error that quotes it as every message quotes an argument.
UsageError notConverted(const ConvertError& error)
{
    return UsageError(notIntegerText(quoted(error.text())));
}

// The argument quoted, its line breaks written as \r and \n: a message is one line, and the reader
// sees where the breaks are.
std::string quotedOnOneLine(const std::string& argument)
{
    // The cut comes before the escaping, so a line break counts as one character of the limit
    // though it is written as two, and an escape is never cut in half.
    std::string line;
    for (const char c : quoted(argument))
        line += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return line;
}

// The bytes of a file (a pipe and a device too), or of standard input for "-", where what names the
// input ("the text file %1", %1 for the path). Anything that cannot be read as such (a folder, a
// file without permission, a closed standard input, a read error) is refused with its source named,
// rather than taken as empty, and so is more than MaxTextBytes, in the words of tooLarge (%1 for the
// source, %2 for the limit).
std::string readInputFile(const std::string& path, const QString& what, const QString& tooLarge)
{
    const bool standardInput = path == "-";
    const std::string source =
        standardInput ? said(dovrikText("dovrik-render", "standard input")) : said(what, quoted(path));
    // file has to live until the reading is done, since fd below is only its number. For standard
    // input nothing is opened and the number is taken directly.
    const FileDescriptor file = standardInput ? FileDescriptor() : openForReading(path);
    const int fd = standardInput ? STDIN_FILENO : file.get();
    // errno of the open, the fstat or the read that failed.
    const int openError = errno;
    struct stat info {};
    std::string content;
    // Failed is the starting value, so that a failed open, a failed fstat and a folder, none of
    // which reach readToEnd, end in the same message as a failed read; error tells them apart.
    ReadStatus status = ReadStatus::Failed;
    int error = openError;
    // A failed open has no test of its own: its negative descriptor makes fstat fail too, and then
    // the errno saved from the open is reported, not the EBADF that fstat leaves behind. With a
    // descriptor of 0 or more the errno is fstat's own, such as EBADF for a closed standard input.
    if (::fstat(fd, &info) != 0) {
        error = fd < 0 ? openError : errno;
    } else if (S_ISDIR(info.st_mode)) {
        // A folder can be opened for reading, so it is recognised by its mode and given the error
        // that a read of it would give.
        error = EISDIR;
    } else {
        // st_size is a length to count on only for a regular file, and even there it serves just
        // to reserve memory. It is capped, so that a huge file does not ask for more than would be
        // kept; the limit itself is handed to readToEnd, which applies it to pipes and devices
        // too.
        if (S_ISREG(info.st_mode))
            reserveForReading(content, std::min(static_cast<std::size_t>(info.st_size), MaxTextBytes));
        status = readToEnd(fd, content, MaxTextBytes);
        // Copied at once, before building a message can change errno; it is used only when the
        // status is Failed.
        error = errno;
    }
    if (status == ReadStatus::TooLarge)
        throw UsageError(said(tooLarge, source, std::to_string(MaxTextBytes)));
    if (status == ReadStatus::Failed)
        throw UsageError(said(dovrikText("dovrik-render", "cannot read %1"), source) + ": " +
                         systemReasonText(error));
    return content;
}

// Turns the ConvertError of a malformed number into a UsageError, so that it is reported like the
// other mistakes on the command line. Ranges are left to the callers, each of which has its own
// limits and words.
std::int32_t toInteger(const std::string& text)
{
    try {
        return textToInteger(text);
    } catch (const ConvertError& error) {
        throw notConverted(error);
    }
}

// What the options say, before the text is decoded and the settings file and --set are applied.
struct OptionValues {
    // --help, --version, --print-settings, --ppi, --jobs and --output write here at once.
    // command.settings is left alone until the settings file has been read, since the file would
    // otherwise overwrite what an option had put there.
    RenderCommand command;
    // Keys and values in the order given, which is also the order in which they are applied.
    std::vector<std::pair<std::string, std::string>> sets;
    // The bytes as they came, decoded only after the last argument. An empty text still counts as
    // given, because the optional then holds a value.
    std::optional<std::string> text;
    // Remembered so that --settings - can be refused after the last argument, whichever of the two
    // options came first.
    bool textFromStandardInput = false;
    std::optional<std::string> settingsFile;
    std::optional<ImageFileFormat> format;
    // In this and the following optionals, nullopt means that the option was not given, and what
    // the settings already hold then stays.
    std::optional<ViewMode> viewMode;
    std::optional<DepthSyntax> depth;
    std::optional<AnaglyphColors> anaglyph;
    std::optional<AnaglyphMethod> anaglyphMethod;
    std::optional<FrameSize> frameSize;
    std::optional<FramePacking> packing;
    // A plain flag is enough for a switch: it can turn its setting on, never off.
    bool swapEyes = false;
    bool transparent = false;
    std::optional<std::int32_t> wiggleMs;
    std::optional<std::int32_t> period;
    std::optional<std::int32_t> printWidth;
    // Three states: nullopt keeps the pattern of the settings, an empty string asks for random
    // dots, and anything else names an image file.
    std::optional<std::string> pattern;
    std::optional<std::uint32_t> seed;
    std::optional<bool> guides;
    std::optional<std::string> batch;
    bool batchFromStandardInput = false;
    // Kept apart from command.output, so that the empty name of --output= can be told from a
    // missing --output; each has its own message.
    bool haveOutput = false;
};

// Called by --text and --text-file before they store anything, so a second text is refused and
// does not take the place of the first. For --text-file that is also before the file is read.
void requireNoText(const OptionValues& values)
{
    if (values.text)
        throw UsageError(
            said(dovrikText("dovrik-render", "give the text only once, with --text or --text-file")));
}

void requireNoOutput(const OptionValues& values)
{
    if (values.haveOutput)
        throw UsageError(said(dovrikText("dovrik-render", "give the output only once, with --output")));
}

// The row of a table of names (formats, view modes, depth syntaxes) that name stands for, in its exact letter
// case; anything else is a usage error in the words of unknown (%1 for the name, %2 for the list).
template <typename Rows>
const auto& rowNamed(const Rows& rows, const std::string& name, const QString& unknown)
{
    // The result refers to a row inside rows, so it must not be kept longer than the table lives;
    // the callers copy one member out of it in the same expression.
    const std::size_t size = std::size(rows);
    std::string known;
    for (std::size_t i = 0; i < size; ++i) {
        if (name == rows[i].name)
            return rows[i];
        // The list for the message grows during the search and is complete only when no row has
        // matched. Names a, b and c give "a, b or c" in English: nothing before the first, a comma
        // before the second, the word before the last.
        known += i == 0 ? "" : i + 1 == size ? said(dovrikText("dovrik-render", " or ")) : ", ";
        known += rows[i].name;
    }
    throw UsageError(said(unknown, quoted(name), known));
}

// How an option is spelled, whether it takes a value, and what is done with it. A switch's apply
// is handed an empty string. As apply is a plain function pointer, the lambdas below can capture
// nothing and reach their state through values alone.
struct Option {
    const char* name;
    const char* shortName; // or nullptr
    bool takesValue;
    void (*apply)(OptionValues& values, const std::string& value);
};

// The parser knows the options through this table, so a new one needs a row here and its lines in
// renderUsage. The order of the rows makes no difference to the search, which compares whole
// names.
const Option options[] = {
    {"--help", "-h", false, [](OptionValues& values, const std::string&) { values.command.help = true; }},
    {"--version", nullptr, false,
     [](OptionValues& values, const std::string&) { values.command.version = true; }},
    {"--print-settings", nullptr, false,
     [](OptionValues& values, const std::string&) { values.command.printSettings = true; }},
    {"--text", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         requireNoText(values);
         values.text = value;
     }},
    {"--text-file", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         requireNoText(values);
         // The file is read while the arguments are still being walked, so one that cannot be read
         // is reported before a mistake further along the line.
         values.text =
             readInputFile(value, dovrikText("dovrik-render", "the text file %1"),
                           dovrikText("dovrik-render",
                                      "%1 holds more than %2 bytes, more text than any image within the size "
                                      "limit can show"));
         // Only here does "-" mean standard input; --text - gives a text of that one character.
         values.textFromStandardInput = value == "-";
     }},
    {"--set", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         // Split at the first '=', so that a value may hold more of them: KEY=a=b gives the key
         // KEY and the value a=b. Whether the key exists is found out later, in applySetting.
         const auto equals = value.find('=');
         if (equals == std::string::npos)
             throw UsageError(
                 said(dovrikText("dovrik-render", "--set needs KEY=VALUE, not %1"), quoted(value)));
         values.sets.emplace_back(value.substr(0, equals), value.substr(equals + 1));
     }},
    {"--settings", nullptr, true,
     [](OptionValues& values, const std::string& value) { values.settingsFile = value; }},
    {"--ppi", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         values.command.pixelsPerInch = toInteger(value);
         // Sizes in points are worked out with this number, so zero and negative values stop here;
         // this place sets no upper limit.
         if (values.command.pixelsPerInch < 1)
             throw UsageError(said(dovrikText("dovrik-render", "--ppi must be 1 or more")));
     }},
    {"--format", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         values.format =
             rowNamed(formatTable(), value, dovrikText("dovrik-render", "unknown format %1 (%2)")).format;
     }},
    {"--view", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         // As with the other options that have a table of names, rowNamed either finds the row or
         // throws with the list of what is known, and only the row's value is kept.
         values.viewMode =
             rowNamed(ViewModeNames, value, dovrikText("dovrik-render", "unknown view %1 (%2)")).value;
     }},
    {"--anaglyph", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         values.anaglyph = rowNamed(AnaglyphColorNames, value,
                                    dovrikText("dovrik-render", "unknown anaglyph colours %1 (%2)"))
                               .value;
     }},
    {"--anaglyph-method", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         values.anaglyphMethod = rowNamed(AnaglyphMethodNames, value,
                                          dovrikText("dovrik-render", "unknown anaglyph method %1 (%2)"))
                                     .value;
     }},
    {"--frame", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         // A text that is no usable size gives an empty result, so the optional is tested right
         // after it is stored. A later nullopt can therefore only mean that --frame was not given.
         values.frameSize = frameSizeFromText(value);
         if (!values.frameSize)
             throw UsageError(said(dovrikText("dovrik-render",
                                              "--frame needs a width and a height in even numbers, such as "
                                              "1920x1080, not %1"),
                                   quoted(value)));
     }},
    {"--packing", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         values.packing =
             rowNamed(FramePackingNames, value, dovrikText("dovrik-render", "unknown packing %1 (%2)")).value;
     }},
    {"--swap-eyes", nullptr, false, [](OptionValues& values, const std::string&) { values.swapEyes = true; }},
    {"--transparent", nullptr, false,
     [](OptionValues& values, const std::string&) { values.transparent = true; }},
    {"--depth", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         values.depth =
             rowNamed(DepthSyntaxNames, value, dovrikText("dovrik-render", "unknown depth syntax %1 (%2)"))
                 .value;
     }},
    {"--wiggle-ms", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         values.wiggleMs = toInteger(value);
         // Both ends of the range are allowed. The value is already stored when it is tested,
         // which does no harm: the throw ends the parsing, and values goes with it.
         if (*values.wiggleMs < MinWiggleMs || *values.wiggleMs > MaxWiggleMs)
             throw UsageError(said(dovrikText("dovrik-render", "--wiggle-ms must be from %1 to %2"),
                                   std::to_string(MinWiggleMs), std::to_string(MaxWiggleMs)));
     }},
    {"--print-width", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         values.printWidth = toInteger(value);
         if (*values.printWidth < MinPrintWidthMm || *values.printWidth > MaxPrintWidthMm)
             throw UsageError(
                 said(dovrikText("dovrik-render", "--print-width must be from %1 to %2 millimetres"),
                      std::to_string(MinPrintWidthMm), std::to_string(MaxPrintWidthMm)));
     }},
    {"--period", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         values.period = toInteger(value);
         if (*values.period < MinAutostereoPeriod || *values.period > MaxAutostereoPeriod)
             throw UsageError(said(dovrikText("dovrik-render", "--period must be from %1 to %2"),
                                   std::to_string(MinAutostereoPeriod), std::to_string(MaxAutostereoPeriod)));
     }},
    {"--pattern", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         if (value.empty())
             throw UsageError(said(dovrikText("dovrik-render", "--pattern needs random or an image file")));
         // An empty string stands for random from here on, which is why an empty value is refused
         // above: it would otherwise pass for random. An image file that is itself named random
         // can be given as ./random.
         values.pattern = value == "random" ? std::string() : value;
     }},
    {"--seed", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         std::uint32_t seed = 0;
         // Read without toInteger, whose signed result ends at 2147483647, half way through the
         // seeds. from_chars accepts neither a leading space nor a sign here. It stops at the
         // first character that is no digit, so 12x leaves end short of the value's end and is
         // refused; 4294967296 no longer fits 32 bits and sets error.
         const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
         if (error != std::errc() || end != value.data() + value.size())
             throw UsageError(
                 said(dovrikText("dovrik-render", "--seed must be a whole number from 0 to %1, not %2"),
                      std::to_string(std::numeric_limits<std::uint32_t>::max()), quoted(value)));
         values.seed = seed;
     }},
    {"--guides", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         if (value != "on" && value != "off")
             throw UsageError(
                 said(dovrikText("dovrik-render", "--guides must be on or off, not %1"), quoted(value)));
         // The test above has let only the two words through, so whatever is not "on" is "off".
         values.guides = value == "on";
     }},
    {"--jobs", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         const std::int32_t jobs = toInteger(value);
         if (jobs < 1 || jobs > MaxJobs)
             throw UsageError(said(dovrikText("dovrik-render", "--jobs must be from %1 to %2"), "1",
                                   std::to_string(MaxJobs)));
         // The range is tested first, so the cast to an unsigned type cannot turn a negative
         // number into a huge one.
         values.command.jobs = static_cast<std::size_t>(jobs);
     }},
    {"--batch", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         // Tested before the reading, since a second --batch - would turn to a standard input that
         // the first has used up.
         if (values.batch)
             throw UsageError(said(dovrikText("dovrik-render", "give --batch only once")));
         values.batch = readInputFile(value, dovrikText("dovrik-render", "the batch file %1"),
                                      dovrikText("dovrik-render", "%1 holds more than %2 bytes"));
         values.batchFromStandardInput = value == "-";
     }},
    {"--output", nullptr, true,
     [](OptionValues& values, const std::string& value) {
         requireNoOutput(values);
         // Stored as given, "-" and {n} included; parseRenderCommand judges the name once it knows
         // whether there is a batch.
         values.command.output = value;
         values.haveOutput = true;
     }},
};

// What findOption makes of an argument: option is nullptr when it is none of the table's.
// joinedValue is what follows '=', and it may be empty: --text= gives an empty text, while --text
// takes the next argument.
struct OptionUse {
    const Option* option = nullptr;
    std::optional<std::string> joinedValue;
};

// An argument is an option's name as it stands, or "--name=value" for an option that takes a value;
// a switch with a value, or short options run together, are no option of ours.
OptionUse findOption(const std::string& argument)
{
    for (const Option& option : options) {
        if (argument == option.name || (option.shortName && argument == option.shortName))
            return {&option, std::nullopt};
        // The character right after the name has to be '='. The argument --text-file=a begins with
        // --text too, but a '-' follows there, so the search goes on to --text-file and gives it
        // the value a.
        const std::string_view name = option.name;
        if (option.takesValue && argument.size() > name.size() && argument.starts_with(name) &&
            argument[name.size()] == '=')
            return {&option, argument.substr(name.size() + 1)};
    }
    return {};
}

} // namespace

std::u32string textFromUtf8(std::string_view utf8)
{
    // The whole text is decoded in one call, so a character cut short at its end has to be an
    // error; without Stateless the decoder would keep its bytes for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode only returns a description of the work, and the conversion to QString carries it out.
    // With auto as the type, hasError would be asked before anything had been decoded.
    const QString decoded = decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (decoder.hasError())
        throw UsageError(said(dovrikText("dovrik-render", "the text is not valid UTF-8")));
    // The UTF-32 string holds one element for each code point, where a QString takes two units for
    // one above U+FFFF.
    return withCrLfBreaks(decoded.toStdU32String());
}

// setSetting can fail in three ways: it returns false for an unknown key, and throws one exception
// for a number that does not convert and another for an unusable face name. Each becomes a
// UsageError with words of its own, so the caller has one kind of error to deal with.
void applySetting(RenderSettings& settings, const std::string& key, const std::string& value,
                  std::int32_t pixelsPerInch)
{
    // Unlike the settings file, a value given on the command line that does not convert is an error:
    // quietly keeping the old value would render something the user did not ask for.
    try {
        if (!setSetting(settings, key, value, pixelsPerInch))
            throw UsageError(said(dovrikText("dovrik-render", "unknown setting %1"), quoted(key)));
    } catch (const ConvertError& error) {
        throw notConverted(error);
    } catch (const FaceNameError& error) {
        throw UsageError(
            said(dovrikText("dovrik-render", "FontName needs a face name without a line break, not %1"),
                 quotedOnOneLine(error.name())));
    }
}

// The settings file is read whole first, as a text file is, so that a pipe, a named pipe or process
// substitution gives its settings as a file does.
void loadSettingsFile(RenderSettings& settings, const std::string& path, std::int32_t pixelsPerInch)
{
    std::string bytes = readInputFile(path, dovrikText("dovrik-render", "the settings file %1"),
                                      dovrikText("dovrik-render", "%1 holds more than %2 bytes"));
    const std::vector<BadSettingValue> badValues =
        readSettings(settings, ProfileFile::fromBytes(path, std::move(bytes)), pixelsPerInch);
    // Every key that does not convert is named, one to a line, so that one run shows all there is
    // to mend; rendering with the other keys alone would give an image the file does not describe.
    if (!badValues.empty()) {
        // The line break goes before each entry but the first, so two bad keys give two lines
        // without an empty one at either end, in a single UsageError.
        std::string message;
        for (const BadSettingValue& bad : badValues)
            message.append(message.empty() ? "" : "\n")
                .append(bad.key)
                .append(": ")
                .append(notIntegerText(bad.text));
        throw UsageError(message);
    }
}

// Puts the line's number, counted from 1, in place of each {n}. With "a{n}-{n}.png", number 7 and
// 120 lines, the width is 3, the number becomes 007 and the result is "a007-007.png". Names of
// equal width sort in the order of the lines. refusedLines compares the names made here, so the
// files written must be named by the same call with the same line count.
std::string batchOutputFor(const std::string& pattern, std::size_t number, std::size_t lineCount)
{
    const std::string digits = std::to_string(number);
    const std::size_t width = std::to_string(lineCount).size();
    // The comparison keeps the subtraction of unsigned sizes from wrapping round when number has
    // more digits than lineCount; such a number is written without padding.
    const std::string padded = std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
    std::string output;
    std::size_t from = 0;
    // Each round copies the piece before a {n} and then the number. The search runs over the
    // pattern and not over the output, so what has been put in is not searched again. What is left
    // after the last {n} is appended at the end, which is the whole pattern when it holds none.
    for (std::size_t at; (at = pattern.find(BatchNumber, from)) != std::string::npos;
         from = at + BatchNumber.size())
        output.append(pattern, from, at - from).append(padded);
    return output.append(pattern, from);
}

namespace {

// A batch's lines are its texts, one image each, named by --output with {n}.
void takeBatch(OptionValues& values)
{
    // Refuses what cannot go with --batch, then hands the lines to the command. As this runs after
    // the last argument, the checks hold for every order of the options.
    RenderCommand& command = values.command;
    if (values.text)
        throw UsageError(said(dovrikText(
            "dovrik-render", "--text and --text-file cannot go with --batch, whose lines are the texts")));
    // An optional without a value compares unequal to "-", so a missing --settings needs no test
    // of its own.
    if (values.batchFromStandardInput && values.settingsFile == "-")
        throw UsageError(said(dovrikText(
            "dovrik-render", "standard input can be read only once, by --batch or by --settings")));
    // "-" holds no {n} either, so this test has to come before the next one for the message to
    // name the real conflict.
    if (command.output == "-")
        throw UsageError(
            said(dovrikText("dovrik-render", "--output - writes one image, and --batch one for each line")));
    if (command.output.find(BatchNumber) == std::string::npos)
        throw UsageError(said(dovrikText(
            "dovrik-render", "with --batch, --output must hold {n}, where each line's number goes")));
    static_assert(MaxTextBytes <= std::numeric_limits<std::uint32_t>::max(),
                  "BatchLines keeps where each line starts in four bytes");
    // The bytes are moved out: values.batch still counts as given afterwards, but its content is
    // not to be used again.
    command.batch.emplace(std::move(*values.batch));
}

} // namespace

// args starts after the program's name, since its first entry is already looked up as an option.
// The loop only collects; everything that depends on more than one option is decided below it.
RenderCommand parseRenderCommand(const std::vector<std::string>& args)
{
    OptionValues values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& argument = args[i];
        if (argument == "--") {
            if (i + 1 < args.size())
                throw UsageError(
                    said(dovrikText("dovrik-render", "unexpected argument %1"), quoted(args[i + 1])));
            break;
        }
        const OptionUse use = findOption(argument);
        if (!use.option)
            throw UsageError(said(dovrikText("dovrik-render", "unknown option %1"), quoted(argument)));
        std::string value;
        if (use.joinedValue) {
            value = *use.joinedValue;
        } else if (use.option->takesValue) {
            // The next argument is the value whatever it looks like, so that a text may begin with '-'.
            if (i + 1 == args.size())
                throw UsageError(said(dovrikText("dovrik-render", "missing value for %1"), argument));
            // The index moves past the value, so that the loop does not look it up as an option:
            // after --text --help the text is "--help" and no help is asked for.
            value = args[++i];
        }
        use.option->apply(values, value);
        // --help and --version end the parsing at once: later arguments are not looked at, and no
        // --output is needed. Mistakes before them still count, so --ppi 0 --help ends in the
        // message about --ppi. The move is written out because return does not move a member of a
        // local object by itself.
        if (values.command.help || values.command.version)
            return std::move(values.command);
    }

    RenderCommand& command = values.command;
    if (values.haveOutput && command.output.empty())
        throw UsageError(said(dovrikText("dovrik-render", "--output needs a file name")));
    // --print-settings alone needs no output, and command.output then stays empty. Together with
    // --batch an output is needed all the same, as takeBatch looks for {n} in it.
    if (!values.haveOutput && !command.printSettings)
        throw UsageError(said(dovrikText("dovrik-render", "--output FILE is required")));
    // takeBatch compares the output with "-", so it has to run before the end of this function
    // turns that into /dev/stdout.
    if (values.batch)
        takeBatch(values);
    else if (command.output.find(BatchNumber) != std::string::npos)
        throw UsageError(said(dovrikText("dovrik-render", "{n} in --output is for --batch")));
    // Giving neither a text nor a batch is no error here; command.text then keeps its initial
    // value.
    if (values.text)
        command.text = textFromUtf8(*values.text);
    // Sizes in points depend on --ppi wherever it stands on the line; the file comes before --set.
    if (values.settingsFile) {
        // What the text took, the settings would find gone.
        if (values.textFromStandardInput && *values.settingsFile == "-")
            throw UsageError(said(dovrikText(
                "dovrik-render", "standard input can be read only once, by --text-file or by --settings")));
        loadSettingsFile(command.settings, *values.settingsFile, command.pixelsPerInch);
    }
    for (const auto& [key, value] : values.sets)
        applySetting(command.settings, key, value, command.pixelsPerInch);
    // From here on, each option that was given replaces what the file or --set has left in the
    // settings, and one that was not given changes nothing.
    if (values.viewMode)
        command.settings.viewMode = *values.viewMode;
    // One of the three is enough to choose the frame view, even over another view in the settings.
    // Only a different --view on the command line contradicts them: --view frame --swap-eyes is
    // accepted, --view cross --swap-eyes is refused.
    if (values.frameSize || values.packing || values.swapEyes) {
        if (values.viewMode && *values.viewMode != ViewMode::Frame)
            throw UsageError(
                said(dovrikText("dovrik-render", "--frame, --packing and --swap-eyes make the frame "
                                                 "view, which --view %1 does not show"),
                     std::string(nameOf(ViewModeNames, *values.viewMode))));
        command.settings.viewMode = ViewMode::Frame;
        // Size and packing are replaced one by one: --packing alone keeps the size of the
        // settings, and --frame alone keeps their packing.
        command.settings.frame.size = values.frameSize.value_or(command.settings.frame.size);
        command.settings.frame.packing = values.packing.value_or(command.settings.frame.packing);
        // Joined with "or": without the switch, an exchange asked for in the settings stays, and
        // with both the eyes are still exchanged once, not back again.
        command.settings.swapEyes = command.settings.swapEyes || values.swapEyes;
    }
    if (values.depth)
        command.settings.depth = *values.depth;
    if (values.anaglyph)
        command.settings.anaglyph = *values.anaglyph;
    if (values.anaglyphMethod)
        command.settings.anaglyphMethod = *values.anaglyphMethod;
    if (values.wiggleMs)
        command.settings.wiggleMs = *values.wiggleMs;
    command.settings.printWidthMm = values.printWidth.value_or(command.settings.printWidthMm);
    // The same rule as for swapEyes; whether the view and the format can be transparent is not
    // examined here.
    command.settings.transparent = command.settings.transparent || values.transparent;
    AutostereogramSettings& autostereogram = command.settings.autostereogram;
    autostereogram.period = values.period.value_or(autostereogram.period);
    // value_or asks whether there is a value, not what it holds, so --pattern random, kept as an
    // empty string, still replaces an image file named in the settings.
    autostereogram.pattern = values.pattern.value_or(autostereogram.pattern);
    autostereogram.seed = values.seed.value_or(autostereogram.seed);
    autostereogram.guides = values.guides.value_or(autostereogram.guides);
    // "-" is standard output, as Unix image tools have it; no name tells its format.
    if (command.output == "-") {
        if (command.printSettings)
            throw UsageError(said(dovrikText(
                "dovrik-render", "--print-settings and --output - cannot both write to standard output")));
        // Standard output is a path like the others from here on, so whoever takes the command
        // needs no case for "-".
        command.output = "/dev/stdout";
        command.format = values.format.value_or(ImageFileFormat::Bmp);
    } else {
        // --format wins over the extension: with --format png, a.jpg is written as PNG. For a
        // batch the format is chosen once, from the pattern, and serves all of its images.
        command.format = values.format.value_or(formatForPath(command.output));
    }
    // Moved, not copied: a batch's bytes are held once.
    return std::move(command);
}

} // namespace dovrik
