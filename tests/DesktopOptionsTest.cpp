/*
 * Checks how the command line is read and answered: the settings path, the language, the error
 * messages, and the help and version texts. Tests are tables of rows, each run by a fixture built
 * on SpokenTest, which loads a translation before the test and goes back to Japanese after it. The
 * loaded translation is shared state that decides the wording, so it must be in place before
 * errorText or desktopUsage is called. The last table repeats the messages and the usage in both
 * languages.
 */
#include "DesktopOptions.h"

#include "QStringPrinter.h"
#include "TableRows.h"
#include "Translation.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <optional>

using namespace dovrik;

namespace {

// Puts the program's name first, as QApplication::arguments() does, so that a row lists just what
// a user would type after it.
QStringList arguments(std::initializer_list<const char*> given)
{
    QStringList list{QStringLiteral("dovrik")};
    for (const char* argument : given)
        list << QString::fromUtf8(argument);
    return list;
}

// The parser returns an error value, not words, and the words are made here, in the language
// loaded at this moment. No error gives a null QString, which compares equal to an empty one, so a
// row can state success and failure in the same field.
QString errorText(const DesktopOptions& options)
{
    return options.error ? desktopOptionErrorText(*options.error) : QString();
}

// The words of the messages are those of the language loaded; these tables read them in English,
// the translation, unless a row says otherwise.
template <typename Row> class SpokenTest : public testing::TestWithParam<Row> {
protected:
    // Runs before each test body, so a row never depends on the language that an earlier test left
    // behind.
    void SetUp() override { loadTranslation(Speaker::Windows, Language::English); }
    // Back to the sources, with no translation, as a run in Japanese has them.
    void TearDown() override { loadTranslation(Speaker::Windows, Language::Japanese); }
};

struct OptionsCase {
    const char* name;
    std::initializer_list<const char*> given;
    const char* settingsPath;
    const char* error; // empty: understood
};

class DesktopOptionsTest : public SpokenTest<OptionsCase> {};

// Both results are checked in every row, so a row with an error also fixes which path is left
// beside it.
TEST_P(DesktopOptionsTest, ReadsTheSettingsFileOrSaysWhatIsWrong)
{
    const DesktopOptions options = parseDesktopOptions(arguments(GetParam().given));
    EXPECT_EQ(options.settingsPath, QString::fromUtf8(GetParam().settingsPath));
    EXPECT_EQ(errorText(options), QString::fromUtf8(GetParam().error));
}

// When several things are wrong, the kind of mistake decides which is reported, not its place: a
// missing value comes before an unknown option, an unknown option before a stray argument, and an
// unknown language before an empty settings name. Unknown options lose at most two dashes, so ---y
// is reported as -y, while messages about values quote the option as typed.
const OptionsCase optionsCases[] = {
    {"None", {}, "", ""},
    {"SettingsSeparate", {"--settings", "/tmp/a.ini"}, "/tmp/a.ini", ""},
    {"SettingsJoined", {"--settings=/tmp/a.ini"}, "/tmp/a.ini", ""},
    {"SettingsWithOneDash", {"-settings", "/tmp/a.ini"}, "/tmp/a.ini", ""},
    {"LastSettingsCounts", {"--settings", "a.ini", "--settings=b.ini"}, "b.ini", ""},
    // The next argument is the value whatever it looks like.
    {"ValueThatLooksLikeAnOption", {"--settings", "--lang"}, "--lang", ""},
    {"ValueHoldingEquals", {"--settings=a=b.ini"}, "a=b.ini", ""},
    {"SettingsEmpty", {"--settings="}, "", "The settings file name is empty."},
    {"SettingsMissing", {"--settings"}, "", "Missing value after '--settings'."},
    {"SettingsMissingWithOneDash", {"-settings"}, "", "Missing value after '-settings'."},
    {"Unknown", {"--bogus"}, "", "Unknown option 'bogus'."},
    {"UnknownWithValue", {"--bogus=1"}, "", "Unknown option 'bogus'."},
    {"SeveralUnknown", {"--bogus", "-x", "---y"}, "", "Unknown options: bogus, x, -y."},
    // A bundle of short options is no -h.
    {"NoShortOptionBundles", {"-hv"}, "", "Unknown option 'hv'."},
    {"SwitchWithValue", {"--version=2"}, "", "Unexpected value after '--version'."},
    {"MissingValueBeforeUnknown", {"--bogus", "--lang"}, "", "Missing value after '--lang'."},
    {"UnknownBeforeArgument", {"file.txt", "--bogus"}, "", "Unknown option 'bogus'."},
    {"Positional", {"file.txt"}, "", "Unexpected argument 'file.txt'."},
    {"SingleDashIsAnArgument", {"-"}, "", "Unexpected argument '-'."},
    {"AfterDoubleDash", {"--", "--settings"}, "", "Unexpected argument '--settings'."},
    {"UnknownLanguageBeforeEmptySettings",
     {"--settings=", "--lang=de"},
     "",
     "Unknown language 'de' (ja, en)."},
};

// ValuesIn copies the rows, but a copied initializer_list still points at the words of the
// original. They stay valid because the table is a constant at namespace scope; rows made as
// temporaries inside testing::Values could leave the copies dangling.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopOptionsTest, testing::ValuesIn(optionsCases), RowName);

// An empty language stands both for an option not given and for one whose value is missing or
// unknown; the error tells these apart.
struct LanguageOptionCase {
    const char* name;
    std::initializer_list<const char*> given;
    std::optional<Language> language;
    const char* error; // empty: understood
};

class LanguageOptionTest : public SpokenTest<LanguageOptionCase> {};

// Language and error are independent results: an error elsewhere on the line must not wipe out a
// language that was read correctly.
TEST_P(LanguageOptionTest, ReadsJaOrEnOrSaysWhatIsWrong)
{
    const DesktopOptions options = parseDesktopOptions(arguments(GetParam().given));
    EXPECT_EQ(options.language, GetParam().language);
    EXPECT_EQ(errorText(options), QString::fromUtf8(GetParam().error));
}

const LanguageOptionCase languageOptionCases[] = {
    {"NotGiven", {}, std::nullopt, ""},
    {"Japanese", {"--lang", "ja"}, Language::Japanese, ""},
    {"EnglishJoined", {"--lang=en"}, Language::English, ""},
    {"Unknown", {"--lang", "de"}, std::nullopt, "Unknown language 'de' (ja, en)."},
    {"Missing", {"--lang"}, std::nullopt, "Missing value after '--lang'."},
    // So that the message about the other argument speaks the language asked for.
    {"TakenBesideAnError", {"--lang", "ja", "--bogus"}, Language::Japanese, "Unknown option 'bogus'."},
};

INSTANTIATE_TEST_SUITE_P(Cases, LanguageOptionTest, testing::ValuesIn(languageOptionCases), RowName);

struct AnswerCase {
    const char* name;
    std::initializer_list<const char*> given;
    const char* startsWith; // empty: the program starts
};

class HelpOrVersionTest : public SpokenTest<AnswerCase> {};

// The list here may still hold Qt's own options, which a QApplication would take out.
// helpOrVersionText therefore has to pass over words it does not know, such as -style fusion, and
// still find --version behind them.
TEST_P(HelpOrVersionTest, AnswersAmongQtOptionsWithoutMistakingThem)
{
    const QString text = helpOrVersionText(arguments(GetParam().given));
    const QString expected = QString::fromUtf8(GetParam().startsWith);
    // Needs a branch of its own because every string starts with the empty string; startsWith
    // alone would pass these rows even if help were printed.
    if (expected.isEmpty())
        EXPECT_EQ(text, QString());
    else
        EXPECT_TRUE(text.startsWith(expected)) << text.toStdString();
}

// Help wins over version whatever the order. The rows with no answer hold look-alikes: an option
// that merely contains an h, --help used as the value of --settings, and --help after the double
// dash. The newline behind DOVRIK_VERSION makes the row fail if anything follows the number on
// that line.
const AnswerCase answers[] = {
    {"Help", {"--help"}, "Usage: dovrik [--settings FILE]"},
    {"ShortHelp", {"-h"}, "Usage: dovrik [--settings FILE]"},
    {"HelpWithOneDash", {"-help"}, "Usage: dovrik [--settings FILE]"},
    {"HelpBeforeVersion", {"--version", "--help"}, "Usage: dovrik [--settings FILE]"},
    {"Version", {"--version"}, "dovrik " DOVRIK_VERSION "\n"},
    {"AmongQtOptions", {"-style", "fusion", "--version"}, "dovrik "},
    {"QtOptionWithAnH", {"-stylesheet", "look.qss"}, ""},
    {"HelpAsAValue", {"--settings", "--help"}, ""},
    {"HelpAfterDoubleDash", {"--", "--help"}, ""},
    {"Nothing", {"--settings", "a.ini"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, HelpOrVersionTest, testing::ValuesIn(answers), RowName);

// The usage and the messages in either language: the words change, the usage line, the option
// names and the placeholders stay.
struct SpokenCase {
    const char* name;
    Language language;
    std::initializer_list<const char*> given;
    const char* error;
    const char* inUsage; // a line of the usage in this language
};

// Replaces just SetUp, so that each row picks its language. The inherited TearDown still restores
// Japanese, which keeps an English row from colouring later tests.
class SpokenLanguageTest : public SpokenTest<SpokenCase> {
protected:
    void SetUp() override { loadTranslation(Speaker::Windows, GetParam().language); }
};

TEST_P(SpokenLanguageTest, SaysUsageAndErrorsInTheLanguageLoaded)
{
    const SpokenCase& row = GetParam();
    EXPECT_EQ(errorText(parseDesktopOptions(arguments(row.given))), QString::fromUtf8(row.error));

    const QString usage = desktopUsage();
    // Compares the whole text, so --help can neither add to the usage nor leave any of it out, in
    // either language.
    EXPECT_EQ(helpOrVersionText(arguments({"--help"})), usage);
    EXPECT_TRUE(usage.startsWith(u"Usage: dovrik [--settings FILE] [--lang ja|en] [Qt options]\n\n"))
        << usage.toStdString();
    // The fragment may be Japanese and must be decoded as UTF-8; the option strings below are
    // plain ASCII, for which QLatin1String is enough.
    EXPECT_TRUE(usage.contains(QString::fromUtf8(row.inUsage))) << usage.toStdString();
    // The leading newline and the trailing spaces are part of the check: each option starts its
    // line after two blanks and is padded to 20 characters, as in 2 + 15 + 3 for --settings FILE.
    // A translation that shifts the column of descriptions fails here.
    for (const char* option : {"\n  --settings FILE   ", "\n  --lang ja|en      ", "\n  -h, --help        ",
                               "\n  --version         ", "-style NAME", "-platform NAME",
                               "$XDG_CONFIG_HOME/dovrik/dovrik.ini", "(~/.config/dovrik/dovrik.ini)"})
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
}

// Each row pairs one message with a different piece of the usage, so together they sample much of
// the translated text. Matching is exact: the Japanese messages end in an ASCII full stop while
// the usage uses the Japanese one, and the last row spans line breaks, so rewrapping that
// paragraph means changing the row as well.
const SpokenCase spokenCases[] = {
    {"UnknownOptionInJapanese",
     Language::Japanese,
     {"--bogus"},
     "不明なオプション 'bogus'.",
     "Dovrik のウィンドウを開きます。"},
    {"UnknownOptionInEnglish",
     Language::English,
     {"--bogus"},
     "Unknown option 'bogus'.",
     "Shows the Dovrik window: "},
    {"SeveralUnknownInJapanese",
     Language::Japanese,
     {"-a", "-b"},
     "不明なオプション: a, b.",
     "  -h, --help        この説明を表示\n"},
    {"MissingValueInJapanese",
     Language::Japanese,
     {"--settings"},
     "'--settings' の後に値がありません.",
     "  --version         バージョンを表示\n"},
    {"UnexpectedValueInJapanese",
     Language::Japanese,
     {"-h=1"},
     "'-h' の後に値は置けません.",
     "-style NAME や -platform NAME などの Qt のオプションも使えます。\n"},
    {"ArgumentInJapanese",
     Language::Japanese,
     {"a.txt"},
     "余分な引数 'a.txt'.",
     "インストールしたコピーでは\n"},
    {"EmptySettingsInJapanese",
     Language::Japanese,
     {"--settings="},
     "設定ファイルの名前が空です.",
     "ビルド フォルダーから実行するコピー"},
    {"UnknownLanguageInJapanese",
     Language::Japanese,
     {"--lang=de"},
     "不明な言語 'de' (ja, en).",
     "  --lang ja|en      言語の設定にかかわらず"},
    {"SettingsPlaceInEnglish",
     Language::English,
     {"--settings="},
     "The settings file name is empty.",
     "dovrik.ini beside\n                    the program for a copy run from its build folder or copied "
     "to a folder of\n                    yours; for an installed copy $XDG_CONFIG_HOME"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpokenLanguageTest, testing::ValuesIn(spokenCases), RowName);

} // namespace
