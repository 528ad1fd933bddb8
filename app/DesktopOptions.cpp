/*
 * Turns the command line into the program's options, or into the text that answers --help and
 * --version. Both functions build the same DesktopParser, so they agree on the known options, but
 * they treat a failed parse differently: parseDesktopOptions stops with its message, while
 * helpOrVersionText ignores it. Errors travel back as text in the result; nothing here prints or
 * exits.
 */
#include "DesktopOptions.h"

#include "Version.h"

#include <QCommandLineParser>

namespace dovrik {

const char* const DesktopUsage =
    "Usage: dovrik [--settings FILE] [--lang ja|en] [Qt options]\n"
    "\n"
    "Shows the Dovrik window: type a few lines, put '#' around what should float, and save the\n"
    "side-by-side stereo pair as a BMP file.\n"
    "\n"
    "  --settings FILE   keep the settings in FILE instead of the usual place: dovrik.ini beside\n"
    "                    the program when a file can be created there, else\n"
    "                    $XDG_CONFIG_HOME/dovrik/dovrik.ini (~/.config/dovrik/dovrik.ini)\n"
    "  --lang ja|en      speak Japanese or English in this run, whatever the language settings\n"
    "  -h, --help        show this text\n"
    "  --version         show the version\n"
    "\n"
    "Qt's options, such as -style NAME and -platform NAME, are taken as well.\n";

namespace {

struct DesktopParser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};
    QCommandLineOption settings{QStringLiteral("settings"), QString(), QStringLiteral("FILE")};
    QCommandLineOption language{QStringLiteral("lang"), QString(), QStringLiteral("LANGUAGE")};

    explicit DesktopParser(const QStringList& arguments)
    {
        // Qt's own options are written with one dash ("-stylesheet"); read as a bundle of short
        // options, one of them could pass for -h.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, settings, language});
        // parse() only reports a failure; process() would print the message and end the program
        // itself.
        ok = parser.parse(arguments);
    }

    bool ok = false;
};

} // namespace

DesktopOptions parseDesktopOptions(const QStringList& arguments)
{
    DesktopParser reader(arguments);
    DesktopOptions options;
    if (!reader.ok) {
        options.error = reader.parser.errorText();
        return options;
    }
    // The program's name is not among these; with several, only the first is named.
    if (!reader.parser.positionalArguments().isEmpty()) {
        options.error =
            QStringLiteral("Unexpected argument '%1'.").arg(reader.parser.positionalArguments().first());
        return options;
    }
    options.settingsPath = reader.parser.value(reader.settings);
    // "--settings=" counts as given with an empty value; left alone, it would read as the usual
    // place.
    if (reader.parser.isSet(reader.settings) && options.settingsPath.isEmpty())
        options.error = QStringLiteral("The settings file name is empty.");
    // A bad name here replaces an error about the settings file, so one message at most comes
    // back.
    if (reader.parser.isSet(reader.language)) {
        options.language = languageNamed(reader.parser.value(reader.language));
        if (!options.language)
            options.error = QStringLiteral("Unknown language '%1' (ja, en).").arg(reader.parser.value(reader.language));
    }
    return options;
}

QString helpOrVersionText(const QStringList& arguments)
{
    // For "dovrik -style fusion --help" the parse fails on -style but goes on, so help is still
    // found; with --version as well, help wins.
    const DesktopParser reader(arguments);
    if (reader.parser.isSet(reader.help))
        return QString::fromUtf8(DesktopUsage);
    if (reader.parser.isSet(reader.version))
        return QStringLiteral("dovrik " DOVRIK_VERSION "\n");
    return {};
}

} // namespace dovrik
