/*
 * Checks the wording an error gets on its way to the user, from a thrown exception or an errno
 * value to the finished sentences of a message box. Tables drive nearly everything: one throws an
 * error per row and looks at the text made inside the handler, while the others call the text
 * functions directly. The tests share the loaded translation as state of the process. Most
 * expected texts are Japanese, so the tests that switch to English have to switch back afterwards.
 */
#include "ErrorText.h"
#include "BitmapWriter.h"
#include "FormatSizeLimit.h"
#include "ImageSizeLimit.h"
#include "IntegerText.h"
#include "ProfileFile.h"
#include "SafeFileWriter.h"
#include "TableRows.h"
#include "Translation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <locale.h>
#include <new>
#include <stdexcept>

using namespace dovrik;

namespace {

// Each error the libraries throw, and what the windows and dovrik-render say failed and why.
struct ThrownCase {
    const char* name;
    // Has to throw. If it returned, message would stay empty and the comparison with the row's
    // text would fail.
    std::function<void()> raise;
    // The part that says what failed, without a final period.
    std::string what;
    // The reason alone; empty when the error carries none, and then the joined line has no colon
    // either.
    std::string why;
};

class CurrentErrorMessageTest : public testing::TestWithParam<ThrownCase> {};

TEST_P(CurrentErrorMessageTest, MakesTheUsersTextFromWhatTheErrorCarries)
{
    // Declared outside the try block so that the checks can run after the handler has ended.
    ErrorMessage message;
    std::string line;
    try {
        GetParam().raise();
    } catch (...) {
        // Both functions take no argument and work on the exception being handled, so they must be
        // called inside this handler.
        message = currentErrorMessage();
        line = currentErrorText();
    }
    EXPECT_EQ(message.what, GetParam().what);
    EXPECT_EQ(message.why, GetParam().why);
    // The one-line form joins the two parts with a colon: the WriteInTheEncoder row gives
    // "ストリームへの書き込みエラー: out.png", while OutOfResources gives its first part alone.
    EXPECT_EQ(line, message.why.empty() ? message.what : message.what + ": " + message.why);
}

// An error number of 0 means that there is no system reason to quote, and the types differ in what
// they say then: FileCreateError gives a fixed reason, WriteError only the file name,
// SettingsWriteError nothing. The format rows break the limit on one side only, down to 65501
// against 65500 for MPO. The last row throws an int, which has no what() to show, and gets the
// general text.
const ThrownCase thrownCases[] = {
    {"FileCreate", [] { throw FileCreateError("/tmp/a b.bmp", ENOENT); },
     "ファイル /tmp/a b.bmp を作成できません", systemReasonText(ENOENT)},
    {"FileCreateNoFile", [] { throw FileCreateError("/dev/null", 0); }, "ファイル /dev/null を作成できません",
     "通常のファイルではありません"},
    {"Write", [] { throw WriteError("out.png", EFBIG); }, "ストリームへの書き込みエラー",
     "out.png: " + systemReasonText(EFBIG)},
    {"WriteInTheEncoder", [] { throw WriteError("out.png", 0); }, "ストリームへの書き込みエラー", "out.png"},
    {"ClosedDescriptor", [] { throw ClosedDescriptorError("/dev/fd/7", 7); },
     "/dev/fd/7 names descriptor 7, which is not open", ""},
    {"SettingsWrite", [] { throw SettingsWriteError("/opt/dovrik/dovrik.ini", EROFS); },
     "/opt/dovrik/dovrik.ini に書き込めません", systemReasonText(EROFS)},
    {"SettingsValue", [] { throw SettingsWriteError("/opt/dovrik/dovrik.ini", 0); },
     "/opt/dovrik/dovrik.ini に書き込めません", ""},
    {"OutOfResources", [] { throw OutOfResourcesError(); }, "システム リソースが足りません", ""},
    {"NotAnInteger", [] { textToInteger("12 "); }, "'12 ' is not a valid integer value", ""},
    {"ImageSize",
     [] {
         // A width of 0 is enough for the error, although the height of 5 is positive.
         checkImageSize({0, 5});
     },
     "画像の大きさ 0 × 5 ピクセルは小さすぎます", ""},
    {"FormatSize", [] { checkFormatSize({316, 70000}, ImageFileFormat::Jpeg); },
     "画像の大きさ 316 × 70000 ピクセルは JPEG の上限 65500 × 65500 ピクセルを超えます", ""},
    {"FormatSizeOfOneEye", [] { checkFormatSize({70000, 32}, ImageFileFormat::Gif); },
     "片目の画像 70000 × 32 ピクセルは GIF の上限 65535 × 65535 ピクセルを超えます", ""},
    {"FormatSizeOfOneEyeInAJpeg", [] { checkFormatSize({156, 65501}, ImageFileFormat::Mpo); },
     "片目の画像 156 × 65501 ピクセルは MPO の上限 65500 × 65500 ピクセルを超えます", ""},
    {"OutOfMemory", [] { throw std::bad_alloc(); }, "not enough memory", ""},
    {"OtherStandardError", [] { throw std::runtime_error("cannot create the socket pair"); },
     "cannot create the socket pair", ""},
    {"NoStandardError", [] { throw 42; }, "予期しないエラー", ""},
};

INSTANTIATE_TEST_SUITE_P(Errors, CurrentErrorMessageTest, testing::ValuesIn(thrownCases), RowName);

// The box keeps the words it always showed as its first sentence; the reason is a sentence of its own.
TEST(BoxText, PutsTheReasonOnALineOfItsOwnAfterWhatFailed)
{
    EXPECT_EQ(boxText({"ファイル a.bmp を作成できません", "ディレクトリです"}),
              "ファイル a.bmp を作成できません.\nディレクトリです.");
    // A reason need not be a sentence: a bare file name gets its line and its period as well.
    EXPECT_EQ(boxText({"ストリームへの書き込みエラー", "out.png"}),
              "ストリームへの書き込みエラー.\nout.png.");
    // With an empty reason the text ends after the first period, without a line break or a stray
    // second period.
    EXPECT_EQ(boxText({"画像の大きさ 0 × 5 ピクセルは小さすぎます", ""}),
              "画像の大きさ 0 × 5 ピクセルは小さすぎます.");
}

struct ReasonCase {
    const char* name;
    Language language;
    int errorNumber;
    const char* text;
};

class SystemReasonTextTest : public testing::TestWithParam<ReasonCase> {
protected:
    // Runs after a failed or skipped row too, so no language chosen here reaches the tests that
    // follow.
    void TearDown() override { loadTranslation(Speaker::Windows, Language::Japanese); }
};

TEST_P(SystemReasonTextTest, SpeaksTheRunsLanguageWhereTheCLibraryDoes)
{
    const ReasonCase& row = GetParam();
    if (row.language == Language::Japanese) {
        // Only probes whether the locale is installed: newlocale leaves the process's own locale
        // alone, and the result is freed at once.
        const locale_t japanese =
            ::newlocale(LC_MESSAGES_MASK, "ja_JP.UTF-8", static_cast<locale_t>(nullptr));
        // The Japanese reasons come from the C library, so without its locale these rows cannot
        // pass and are skipped; the English rows still run. There is nothing to free on this path.
        if (japanese == static_cast<locale_t>(nullptr))
            GTEST_SKIP() << "no ja_JP.UTF-8 locale (localedef -i ja_JP -f UTF-8 ja_JP.UTF-8)";
        ::freelocale(japanese);
    }
    loadTranslation(Speaker::Windows, row.language);
    EXPECT_EQ(systemReasonText(row.errorNumber), row.text);
}

// The last row uses a number that stands for no system error: the text is then the word error and
// the number, not the C library's own phrase for unknown numbers.
const ReasonCase reasonCases[] = {
    {"EnglishMissing", Language::English, ENOENT, "No such file or directory"},
    {"EnglishFull", Language::English, ENOSPC, "No space left on device"},
    {"EnglishLimit", Language::English, EFBIG, "File too large"},
    {"JapaneseMissing", Language::Japanese, ENOENT, "そのようなファイルやディレクトリはありません"},
    {"JapaneseReadOnly", Language::Japanese, EROFS, "読み込み専用ファイルシステムです"},
    {"UnknownNumber", Language::English, 100000, "error 100000"},
};

INSTANTIATE_TEST_SUITE_P(Reasons, SystemReasonTextTest, testing::ValuesIn(reasonCases), RowName);

struct SizeCase {
    const char* name;
    PixelSize size;
    // Given by the row, not worked out from size: the text must follow the kind it is told.
    ImageSizeError::Kind kind;
    const char* text;
};

class ImageSizeTextTest : public testing::TestWithParam<SizeCase> {};

TEST_P(ImageSizeTextTest, NamesTheWidthThenTheHeightAndWhatIsWrong)
{
    const SizeCase& row = GetParam();
    // The error is only constructed, neither thrown nor caused by a real image, so the huge sizes
    // cost no memory.
    EXPECT_EQ(imageSizeText(ImageSizeError(row.size, row.kind)), row.text);
}

// The first two heights need more than 32 bits. 4294967314 is 2^32 + 18 and -4294967280 is -2^32 +
// 16, so a cut to 32 bits anywhere on the way would show as 18 or 16 in the text.
const SizeCase sizeCases[] = {
    {"TooLarge",
     {316, 4294967314},
     ImageSizeError::Kind::TooLarge,
     "画像の大きさ 316 × 4294967314 ピクセルは大きすぎます"},
    {"TooSmall",
     {300, -4294967280},
     ImageSizeError::Kind::TooSmall,
     "画像の大きさ 300 × -4294967280 ピクセルは小さすぎます"},
    {"NoMemory",
     {316, 800018},
     ImageSizeError::Kind::NoMemory,
     "画像の大きさ 316 × 800018 ピクセルを確保するメモリが足りません"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ImageSizeTextTest, testing::ValuesIn(sizeCases), RowName);

struct PeriodCase {
    const char* name;
    const char* message;
    const char* shown;
};

class WithFinalPeriodTest : public testing::TestWithParam<PeriodCase> {};

TEST_P(WithFinalPeriodTest, AddsAPeriodOnlyAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(withFinalPeriod(GetParam().message), GetParam().shown);
}

// The last character decides, by its place relative to the period, 0x2E. The quote (0x27) and the
// closing parenthesis (0x29) sort before it and the period equals it, so nothing is added; the
// slash (0x2F) and the digits come after it and get one. The Japanese row ends in the byte 0xBC,
// which sorts after the period only when read as unsigned; as a signed char it would be -68. An
// empty message has no last character and stays empty.
const PeriodCase periodCases[] = {
    {"Letter", "'Red' is not a valid integer value", "'Red' is not a valid integer value."},
    {"Japanese", "ストリームへの書き込みエラー", "ストリームへの書き込みエラー."},
    {"Empty", "", ""},
    {"EndsInPeriod", "done.", "done."},
    {"EndsInParenthesis", "failed (disk)", "failed (disk)"},
    {"EndsInQuote", "''", "''"},
    {"EndsInSlash", "/tmp/", "/tmp/."},
    {"EndsInDigit", "size 12", "size 12."},
};

INSTANTIATE_TEST_SUITE_P(Cases, WithFinalPeriodTest, testing::ValuesIn(periodCases), RowName);

} // namespace
