/*
 * Checks the wording of errors with three tables, one for each function under test. The first
 * throws the error of each row for real and asks currentErrorText for its text, the second hands
 * imageSizeText a ready-made ImageSizeError, and the third gives withFinalPeriod a plain message.
 * Expected texts are spelled out in full, so a change of wording needs a matching change here.
 */
#include "BitmapWriter.h"
#include "ErrorText.h"
#include "ImageSizeLimit.h"
#include "IntegerText.h"
#include "ProfileFile.h"
#include "SafeFileWriter.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

using namespace dovrik;

namespace {

// Each error the libraries throw, and the text the windows and dovrik-render show for it.
struct ThrownCase {
    const char* name;
    std::function<void()> raise;
    std::string text;
};

class CurrentErrorTextTest : public testing::TestWithParam<ThrownCase> {};

TEST_P(CurrentErrorTextTest, MakesTheUsersTextFromWhatTheErrorCarries)
{
    std::string text;
    try {
        GetParam().raise();
    } catch (...) {
        // currentErrorText takes no argument and works on the exception being handled, so it has
        // to be called inside the handler. If raise returned without throwing, text would stay
        // empty and the comparison below would fail.
        text = currentErrorText();
    }
    EXPECT_EQ(text, GetParam().text);
}

const ThrownCase thrownCases[] = {
    {"FileCreate", [] { throw FileCreateError("/tmp/a b.bmp"); }, "ファイル /tmp/a b.bmp を作成できません"},
    {"Write", [] { throw WriteError(); }, "ストリームへの書き込みエラー"},
    {"ClosedDescriptor", [] { throw ClosedDescriptorError("/dev/fd/7", 7); },
     "/dev/fd/7 names descriptor 7, which is not open"},
    {"SettingsWrite", [] { throw SettingsWriteError("/opt/dovrik/dovrik.ini"); },
     "/opt/dovrik/dovrik.ini に書き込めません"},
    {"OutOfResources", [] { throw OutOfResourcesError(); }, "システム リソースが足りません"},
    {"NotAnInteger", [] { textToInteger("12 "); }, "'12 ' is not a valid integer value"},
    {"ImageSize", [] { checkImageSize({0, 5}); }, "画像の大きさ 0 × 5 ピクセルは小さすぎます"},
    {"OutOfMemory", [] { throw std::bad_alloc(); }, "not enough memory"},
    {"OtherStandardError", [] { throw std::runtime_error("cannot create the socket pair"); },
     "cannot create the socket pair"},
    {"NoStandardError", [] { throw 42; }, "予期しないエラー"},
};

INSTANTIATE_TEST_SUITE_P(Errors, CurrentErrorTextTest, testing::ValuesIn(thrownCases), RowName);

struct SizeCase {
    const char* name;
    PixelSize size;
    ImageSizeError::Kind kind;
    const char* text;
};

class ImageSizeTextTest : public testing::TestWithParam<SizeCase> {};

TEST_P(ImageSizeTextTest, NamesTheWidthThenTheHeightAndWhatIsWrong)
{
    const SizeCase& row = GetParam();
    EXPECT_EQ(imageSizeText(ImageSizeError(row.size, row.kind)), row.text);
}

// Two sizes lie beyond 32 bits, so narrowing on the way to the text would show: cut to its low 32
// bits, 4294967314 (2^32 + 18) would read 18, and -4294967280 would read 16.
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

// The rows lie around '.', which is 0x2E: a quote (0x27) and a parenthesis (0x29) sort before it
// and get nothing, while a slash (0x2F) and digits sort after it. The Japanese text ends in the
// UTF-8 byte 0xBC, which would be negative in a signed char, so it must not be compared as one. An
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
