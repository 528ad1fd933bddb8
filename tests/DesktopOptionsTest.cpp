/*
 * Checks how the desktop program's command line is understood. One path goes through
 * parseDesktopOptions, whose result carries the settings path, the language and an error text; the
 * other through helpOrVersionText, which returns the text to print or an empty string when the
 * program should start. Three tables feed them, and each row's words pass through arguments first.
 */
#include "DesktopOptions.h"

#include "QStringPrinter.h"
#include "TableRows.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <optional>

using namespace dovrik;

namespace {

// Puts the program name in front, as a real argument list has it. The "None" row thus passes a
// list of one element, and that element must not be reported as an unexpected argument.
QStringList arguments(std::initializer_list<const char*> given)
{
    QStringList list{QStringLiteral("dovrik")};
    for (const char* argument : given)
        list << QString::fromUtf8(argument);
    return list;
}

struct OptionsCase {
    const char* name;
    // An initializer_list only refers to its elements, and copying a row does not copy them. The
    // tables therefore stay at namespace scope, where the elements live as long as the tables do.
    std::initializer_list<const char*> given;
    const char* settingsPath;
    const char* error; // empty: understood
};

class DesktopOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(DesktopOptionsTest, ReadsTheSettingsFileOrSaysWhatIsWrong)
{
    const DesktopOptions options = parseDesktopOptions(arguments(GetParam().given));
    EXPECT_EQ(options.settingsPath, QString::fromUtf8(GetParam().settingsPath));
    EXPECT_EQ(options.error, QString::fromUtf8(GetParam().error));
}

// Rows with an error also expect an empty path. After "--" even "--settings" counts as a plain
// argument, so it is reported as unexpected rather than as lacking its value.
const OptionsCase optionsCases[] = {
    {"None", {}, "", ""},
    {"SettingsSeparate", {"--settings", "/tmp/a.ini"}, "/tmp/a.ini", ""},
    {"SettingsJoined", {"--settings=/tmp/a.ini"}, "/tmp/a.ini", ""},
    {"SettingsEmpty", {"--settings="}, "", "The settings file name is empty."},
    {"SettingsMissing", {"--settings"}, "", "Missing value after '--settings'."},
    {"Unknown", {"--bogus"}, "", "Unknown option 'bogus'."},
    {"Positional", {"file.txt"}, "", "Unexpected argument 'file.txt'."},
    {"AfterDoubleDash", {"--", "--settings"}, "", "Unexpected argument '--settings'."},
};

INSTANTIATE_TEST_SUITE_P(Cases, DesktopOptionsTest, testing::ValuesIn(optionsCases), RowName);

struct LanguageOptionCase {
    const char* name;
    std::initializer_list<const char*> given;
    // No value stands both for an option that was not given and for one that was rejected; only
    // the error text tells the two apart.
    std::optional<Language> language;
    const char* error; // empty: understood
};

class LanguageOptionTest : public testing::TestWithParam<LanguageOptionCase> {};

TEST_P(LanguageOptionTest, ReadsJaOrEnOrSaysWhatIsWrong)
{
    const DesktopOptions options = parseDesktopOptions(arguments(GetParam().given));
    EXPECT_EQ(options.language, GetParam().language);
    EXPECT_EQ(options.error, QString::fromUtf8(GetParam().error));
}

const LanguageOptionCase languageOptionCases[] = {
    {"NotGiven", {}, std::nullopt, ""},
    {"Japanese", {"--lang", "ja"}, Language::Japanese, ""},
    {"EnglishJoined", {"--lang=en"}, Language::English, ""},
    {"Unknown", {"--lang", "de"}, std::nullopt, "Unknown language 'de' (ja, en)."},
    {"Missing", {"--lang"}, std::nullopt, "Missing value after '--lang'."},
};

INSTANTIATE_TEST_SUITE_P(Cases, LanguageOptionTest, testing::ValuesIn(languageOptionCases), RowName);

struct AnswerCase {
    const char* name;
    std::initializer_list<const char*> given;
    const char* startsWith; // empty: the program starts
};

class HelpOrVersionTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(HelpOrVersionTest, AnswersAmongQtOptionsWithoutMistakingThem)
{
    const QString text = helpOrVersionText(arguments(GetParam().given));
    const QString expected = QString::fromUtf8(GetParam().startsWith);
    // Every string starts with the empty string, so a prefix check would pass for any text here.
    // Rows without an answer need the exact comparison.
    if (expected.isEmpty())
        EXPECT_EQ(text, QString());
    else
        EXPECT_TRUE(text.startsWith(expected)) << text.toStdString();
}

// "-stylesheet" contains an 'h' but must not be taken for a cluster of short options that includes
// -h. In the "-style fusion --version" row, the Qt option and its value must not hide the request
// that follows them.
const AnswerCase answers[] = {
    {"Help", {"--help"}, "Usage: dovrik [--settings FILE]"},
    {"ShortHelp", {"-h"}, "Usage: dovrik [--settings FILE]"},
    {"Version", {"--version"}, "dovrik " DOVRIK_VERSION "\n"},
    {"AmongQtOptions", {"-style", "fusion", "--version"}, "dovrik "},
    {"QtOptionWithAnH", {"-stylesheet", "look.qss"}, ""},
    {"Nothing", {"--settings", "a.ini"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, HelpOrVersionTest, testing::ValuesIn(answers), RowName);

} // namespace
