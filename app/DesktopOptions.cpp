#include "DesktopOptions.h"

#include "Translation.h"
#include "Version.h"

#include <array>

namespace dovrik {

namespace {

// The options are read by a small table of our own rather than QCommandLineParser, whose messages
// are Qt's English and which does not say which rule an argument broke, so that the messages could
// not speak the run's language. The rules are the ones that parser had, so that every command line
// reads as it did.
struct DesktopOption {
    std::array<const char*, 2> names; // without the dashes; nullptr where an option has one
    bool takesValue;
};

constexpr DesktopOption Help{{"h", "help"}, false};
constexpr DesktopOption Version{{"version", nullptr}, false};
constexpr DesktopOption Settings{{"settings", nullptr}, true};
constexpr DesktopOption LanguageOption{{"lang", nullptr}, true};
constexpr std::array<const DesktopOption*, 4> DesktopOptionTable{&Help, &Version, &Settings, &LanguageOption};

const DesktopOption* optionNamed(const QString& name)
{
    for (const DesktopOption* option : DesktopOptionTable)
        for (const char* known : option->names)
            if (known && name == QLatin1String(known))
                return option;
    return nullptr;
}

// What the arguments hold, problems included: the reading goes on past each one, so that --help and
// --lang count wherever they stand.
struct Reading {
    bool help = false;
    bool version = false;
    std::optional<QString> settings; // the last value given
    std::optional<QString> language; // the last value given
    QStringList unknown;
    // The last option whose value is missing or should not be there.
    std::optional<DesktopOptionError> valueError;
    QStringList positional;
};

void setValue(Reading& reading, const DesktopOption* option, const QString& value)
{
    (option == &Settings ? reading.settings : reading.language) = value;
}

void setSwitch(Reading& reading, const DesktopOption* option)
{
    (option == &Help ? reading.help : reading.version) = true;
}

Reading readArguments(const QStringList& arguments)
{
    Reading reading;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || argument == u"-" || !argument.startsWith(u'-')) {
            reading.positional << argument;
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        // One dash is a long option too: Qt's own options are written with one ("-stylesheet"), and
        // read as a bundle of short options, one of them could pass for -h.
        const qsizetype nameStart = argument.startsWith(u"--") ? 2 : 1;
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = argument.mid(nameStart).section(u'=', 0, 0);
        const DesktopOption* option = optionNamed(name);
        if (!option) {
            reading.unknown << name;
        } else if (!option->takesValue) {
            // Counted all the same, as --help=1 always was.
            setSwitch(reading, option);
            if (equals >= 0)
                reading.valueError = {DesktopOptionError::Kind::UnexpectedValue, {argument.left(equals)}};
        } else if (equals >= 0) {
            setValue(reading, option, argument.mid(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // The next argument is the value whatever it looks like.
            setValue(reading, option, arguments[++i]);
        } else {
            reading.valueError = {DesktopOptionError::Kind::MissingValue, {argument}};
        }
    }
    return reading;
}

} // namespace

DesktopOptions parseDesktopOptions(const QStringList& arguments)
{
    using Kind = DesktopOptionError::Kind;
    const Reading reading = readArguments(arguments);
    DesktopOptions options;
    options.settingsPath = reading.settings.value_or(QString());
    if (reading.language)
        options.language = languageNamed(*reading.language);
    // The first rule broken in this order is the one reported.
    if (reading.valueError)
        options.error = reading.valueError;
    else if (!reading.unknown.isEmpty())
        options.error = {Kind::UnknownOptions, reading.unknown};
    else if (!reading.positional.isEmpty())
        options.error = {Kind::UnexpectedArgument, {reading.positional.first()}};
    else if (reading.language && !options.language)
        options.error = {Kind::UnknownLanguage, {*reading.language}};
    else if (reading.settings && reading.settings->isEmpty())
        options.error = {Kind::EmptySettingsName, {}};
    return options;
}

QString helpOrVersionText(const QStringList& arguments)
{
    const Reading reading = readArguments(arguments);
    if (reading.help)
        return desktopUsage();
    if (reading.version)
        return QStringLiteral("dovrik " DOVRIK_VERSION "\n");
    return {};
}

// Written in Japanese, as the windows are, and translated with them: a run loads one translation,
// and the Japanese one loads none.
QString desktopUsage()
{
    return dovrikText(
        "dovrik::DesktopOptions",
        "Usage: dovrik [--settings FILE] [--lang ja|en] [Qt options]\n"
        "\n"
        "Dovrik のウィンドウを開きます。数行のテキストを入力し、浮かせる部分を '#' で囲んで、\n"
        "左右に並んだステレオ ペアを BMP ファイルに保存します。\n"
        "\n"
        "  --settings FILE   設定をいつもの場所ではなく FILE に保存する。いつもの場所は、\n"
        "                    ビルド フォルダーから実行するコピーや自分のフォルダーにコピーした\n"
        "                    ものではプログラムの隣の dovrik.ini、インストールしたコピーでは\n"
        "                    $XDG_CONFIG_HOME/dovrik/dovrik.ini (~/.config/dovrik/dovrik.ini)\n"
        "  --lang ja|en      言語の設定にかかわらず、この実行では日本語か英語で表示する\n"
        "  -h, --help        この説明を表示\n"
        "  --version         バージョンを表示\n"
        "\n"
        "-style NAME や -platform NAME などの Qt のオプションも使えます。\n");
}

QString desktopOptionErrorText(const DesktopOptionError& error)
{
    const QString first = error.what.value(0);
    switch (error.kind) {
    case DesktopOptionError::Kind::UnknownOptions:
        if (error.what.size() == 1)
            return dovrikText("dovrik::DesktopOptions", "不明なオプション '%1'.").arg(first);
        return dovrikText("dovrik::DesktopOptions", "不明なオプション: %1.").arg(error.what.join(u", "));
    case DesktopOptionError::Kind::MissingValue:
        return dovrikText("dovrik::DesktopOptions", "'%1' の後に値がありません.").arg(first);
    case DesktopOptionError::Kind::UnexpectedValue:
        return dovrikText("dovrik::DesktopOptions", "'%1' の後に値は置けません.").arg(first);
    case DesktopOptionError::Kind::UnexpectedArgument:
        return dovrikText("dovrik::DesktopOptions", "余分な引数 '%1'.").arg(first);
    case DesktopOptionError::Kind::EmptySettingsName:
        return dovrikText("dovrik::DesktopOptions", "設定ファイルの名前が空です.");
    case DesktopOptionError::Kind::UnknownLanguage:
        break;
    }
    return dovrikText("dovrik::DesktopOptions", "不明な言語 '%1' (ja, en).").arg(first);
}

} // namespace dovrik
