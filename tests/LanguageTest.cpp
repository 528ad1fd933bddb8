/*
 * Checks the choice of the program's language, Japanese or English, from the system's list of
 * languages and from a language name. languageFor goes through the list in order and takes the
 * first entry for ja or en; a list with other languages only gives English, while an empty list or
 * the C or POSIX locale gives Japanese. languageNamed takes the bare codes and returns nothing for
 * other values.
 */
#include "Language.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace dovrik;

namespace {

struct ChoiceCase {
    const char* name;
    // Copying an initializer_list does not copy its elements, so the rows ValuesIn copies still
    // refer to the arrays behind choiceCases, which live until the program ends.
    std::initializer_list<const char*> uiLanguages;
    Language expected;
};

class LanguageChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTest, TakesTheFirstLanguageDovrikHas)
{
    QStringList languages;
    for (const char* language : GetParam().uiLanguages)
        languages << QString::fromUtf8(language);
    EXPECT_EQ(languageFor(languages), GetParam().expected);
}

// The lists are those QLocale::system().uiLanguages() gives for the environment in each name.
const ChoiceCase choiceCases[] = {
    {"Unset", {}, Language::Japanese},
    {"CLocale", {"C"}, Language::Japanese},
    {"PosixLocale", {"POSIX"}, Language::Japanese},
    {"Japanese", {"ja-JP", "ja-Jpan-JP", "ja"}, Language::Japanese},
    {"AmericanEnglish", {"en-US", "en-Latn-US", "en"}, Language::English},
    {"German", {"de-DE", "de-Latn-DE", "de"}, Language::English},
    {"EnglishBeforeJapanese", {"en", "en-Latn-US", "en-US", "ja", "ja-Jpan-JP", "ja-JP"}, Language::English},
    {"GermanThenJapanese", {"de", "de-Latn-DE", "de-DE", "ja", "ja-Jpan-JP", "ja-JP"}, Language::Japanese},
    {"UnderscoreForm", {"ja_JP"}, Language::Japanese},
    {"UpperCase", {"EN-GB"}, Language::English},
    {"JapaneseLookalikePrefix", {"jam", "jv"}, Language::English},
};

INSTANTIATE_TEST_SUITE_P(Lists, LanguageChoiceTest, testing::ValuesIn(choiceCases), RowName);

struct NameCase {
    const char* name;
    const char* value;
    std::optional<Language> expected;
};

class LanguageNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(LanguageNameTest, KnowsJaAndEnOnly)
{
    EXPECT_EQ(languageNamed(QString::fromUtf8(GetParam().value)), GetParam().expected);
}

// Case is ignored, but a region is not cut off: en-US has no match here, though languageFor
// accepts it.
const NameCase nameCases[] = {
    {"Ja", "ja", Language::Japanese}, {"En", "en", Language::English}, {"UpperEn", "EN", Language::English},
    {"Empty", "", std::nullopt},      {"Region", "en-US", std::nullopt}, {"Other", "de", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Values, LanguageNameTest, testing::ValuesIn(nameCases), RowName);

} // namespace
