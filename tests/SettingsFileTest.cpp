/*
 * Checks how settings travel between a RenderSettings and the text of the settings file, in both
 * directions and mostly byte for byte. Most tests write a file at path_, load it, compare the
 * fields with the start values plus the expected changes, then save and compare the file again.
 * Tables of rows drive the parameterized suites, and firstStartFile is the common base to which
 * the later tests append a "Dovrik" section. Setting a single key from text and deriving the
 * file's path from the program's are tested without touching a file. Sizes are stored in points
 * and held as negative pixel heights, so the pixels per inch given to a load or save matter to the
 * result.
 */
#include "SettingsFile.h"
#include "IntegerText.h"
#include "LayoutFields.h"
#include "ProfileFile.h"
#include "TableRows.h"
#include "TempSettingsFileTest.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

using namespace dovrik;

namespace {

using namespace std::string_literals;

namespace fs = std::filesystem;

// "ＭＳ ゴシック" in code page 932.
const std::string msGothicCp932 = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

// The exact bytes a first start writes at 96 pixels per inch: CRLF line ends, the keys in table
// order and the face name in code page 932. Later tests use it as a prefix, so a change here
// shifts what they expect as well. It ends with a line break, which is why an expected appended
// section starts with just one more "\r\n" to make the blank line.
const std::string firstStartFile = "[Settings]\r\n"
                                   "FontColor=clWindowText\r\n"
                                   "FontName=" +
                                   msGothicCp932 +
                                   "\r\n"
                                   "FontSize=12\r\n"
                                   "FontStyle=1\r\n"
                                   "BGColor=clWhite\r\n"
                                   "WordWrap=140\r\n"
                                   "LineSpace=2\r\n"
                                   "Shift=1\r\n"
                                   "Margin=8\r\n"
                                   "MidSpace=20\r\n"
                                   "RefPattern=0\r\n"
                                   "RefColor=clSilver\r\n";

// Fixture for the tests that need a file. A test that calls load() without writing a file first is
// testing the first start, because that load creates the file.
class SettingsFileTest : public TempSettingsFileTest {
protected:
    // Loads into fresh start values, so a key that the file lacks or that is passed over shows up
    // as its default. It also expects that no bad value is reported; tests of colours that do not
    // convert therefore call loadSettings themselves, as do tests that begin from other values.
    RenderSettings load(int ppi = 96)
    {
        RenderSettings settings;
        EXPECT_TRUE(loadSettings(settings, path_, ppi).empty());
        return settings;
    }
};

TEST_F(SettingsFileTest, FirstStartWritesTheStartValues)
{
    const RenderSettings loaded = load();
    // Nothing was written beforehand, so these bytes can come only from the load itself.
    EXPECT_EQ(readFile(), firstStartFile);
    EXPECT_EQ(loaded.font, RenderSettings{}.font);
}

// The start values are RenderSettings' defaults, which each row reads as the first-start file's line
// for its key at 96 pixels per inch, and sets back to the same defaults.
TEST_F(SettingsFileTest, TableDefaultsAreTheStartValues)
{
    const RenderSettings start;
    std::string lines = "[Settings]\r\n";
    for (const SettingKey& key : SettingKeys) {
        const std::string text = key.text(start, 96);
        lines.append(key.key).append("=").append(text).append("\r\n");
        RenderSettings setBack;
        // The text goes into a second object of start values, and the whole object is compared. A
        // row that wrote to another row's field, or lost something by rounding, would show here:
        // 16 pixels at 96 per inch are exactly 12 points and come back as 16.
        key.set(setBack, text, 96);
        EXPECT_EQ(setBack, start) << key.key;
    }
    // The table hands out UTF-8, while the file holds the same name in code page 932, so the name
    // is swapped before comparing.
    std::string expected = firstStartFile;
    expected.replace(expected.find(msGothicCp932), msGothicCp932.size(), "ＭＳ ゴシック");
    EXPECT_EQ(lines, expected);
    // The view mode has a text for its start value too, although a save leaves the key out while
    // the value is still parallel.
    EXPECT_EQ(DovrikKeys[0].text(start, 96), "parallel");
}

TEST_F(SettingsFileTest, PixelsPerInchGoThroughTheSize)
{
    // The first load keeps the start height of 16 pixels and writes it in points: 16 * 72 / 120 =
    // 9.6, rounded to 10. The second load reads those 10 points back as 10 * 120 / 72 = 16.67, so
    // 17 pixels. The height thus changes between the first start and the second, and this test
    // pins that.
    const RenderSettings first = load(120);
    EXPECT_EQ(first.font.height, -16);
    EXPECT_NE(readFile().find("FontSize=10\r\n"), std::string::npos);
    EXPECT_EQ(load(120).font.height, -17);
}

TEST_F(SettingsFileTest, PrintedTextIsTheFirstStartFileInUtf8)
{
    RenderSettings settings;
    std::string expected = firstStartFile;
    expected.replace(expected.find(msGothicCp932), msGothicCp932.size(), "ＭＳ ゴシック");
    EXPECT_EQ(settingsText(settings, 96), expected);

    // An ASCII name has the same bytes in UTF-8 and in code page 932, so here the saved file and
    // the printed text must agree exactly.
    settings.font.name = "Arial";
    saveSettings(settings, path_, 96);
    EXPECT_EQ(readFile(), settingsText(settings, 96));
}

// In code page 932 these two half-width characters are the bytes C3 BD, which are also valid UTF-8
// for "ý". Saved that way, the name would come back as a different one, so the save has to choose
// UTF-8 although the code page could hold the name.
TEST_F(SettingsFileTest, NameWhoseCodePage932BytesReadAsOtherUtf8IsSavedInUtf8)
{
    RenderSettings settings;
    settings.font.name = "ﾃｽ";
    saveSettings(settings, path_, 96);
    EXPECT_NE(readFile().find("FontName=ﾃｽ\r\n"), std::string::npos);
    EXPECT_EQ(load().font.name, "ﾃｽ");
}

struct LoadCase {
    const char* name;
    const char* lines;                           // after the header line
    std::function<void(RenderSettings&)> expect; // turns the start values into the expected ones
};

class LoadCases : public SettingsFileTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadCases, LoadsAsExpected)
{
    // The row supplies just the lines below the header. Keys it does not name must keep their
    // start values, which the field by field comparison below checks, and load() makes sure that
    // ignored values are passed over without a report.
    writeFile(std::string("[Settings]\r\n") + GetParam().lines);
    RenderSettings expected;
    GetParam().expect(expected);
    const RenderSettings loaded = load();
    EXPECT_EQ(loaded.font, expected.font);
    EXPECT_EQ(loaded.pageColor, expected.pageColor);
    EXPECT_EQ(loaded.stripeColor, expected.stripeColor);
    EXPECT_EQ(loaded.referenceStripes, expected.referenceStripes);
    for (const LayoutField& field : LayoutFields)
        EXPECT_EQ(loaded.*field.member, expected.*field.member) << field.key;
}

// "FontName=" and count copies of the character, as a line of the file.
const std::string& longFontNameLine(const std::string& character, int count)
{
    // Being local to the function, the deque is constructed on the first call, in time for the
    // table below, which is filled during static initialization. It then lives until the program
    // ends, as the pointers in the rows need.
    static std::deque<std::string> lines; // the rows keep pointers into them, which a deque leaves be
    std::string line = "FontName=";
    for (int i = 0; i < count; ++i)
        line += character;
    return lines.emplace_back(line + "\r\n");
}

// Sizes here are 16 points in three hexadecimal spellings: 16 * 96 / 72 = 21.33, so 21 pixels. A
// style keeps its low eight bits: 256 leaves none, -1 leaves 0xFF, and 17 stays 17 although its
// bit 16 lies beyond the four named styles. Numbers out of range are brought to the nearest limit,
// while text that is no number leaves the start value. A face name is cut to 31 bytes as counted
// in code page 932, so 26 letters and 5 digits remain of the long ASCII one.
const LoadCase loadCases[] = {
    {"HeaderOnly", "", [](RenderSettings&) {}},
    {"OneKey", "WordWrap=300\r\n", [](RenderSettings& s) { s.panelWidth = 300; }},
    {"LowerCaseColourName", "FontColor=clred\r\n",
     [](RenderSettings& s) { s.font.color = Color::rgb(255, 0, 0); }},
    {"DecimalColour", "FontColor=255\r\n", [](RenderSettings& s) { s.font.color = Color::rgb(255, 0, 0); }},
    {"HexBackground", "BGColor=$00FFFFFF\r\n", [](RenderSettings& s) { s.pageColor = Color::White; }},
    {"NegativeBackground", "BGColor=-1\r\n", [](RenderSettings& s) { s.pageColor = Color::fromFileValue(-1); }},
    {"SizeHex0x", "FontSize=0x10\r\n", [](RenderSettings& s) { s.font.height = -21; }},
    {"SizeHexDollar", "FontSize=$10\r\n", [](RenderSettings& s) { s.font.height = -21; }},
    {"SizeHexX", "FontSize=x10\r\n", [](RenderSettings& s) { s.font.height = -21; }},
    {"SizeWithUnitIgnored", "FontSize=16pt\r\n", [](RenderSettings&) {}},
    {"SizeEmptyIgnored", "FontSize=\r\n", [](RenderSettings&) {}},
    {"WrapAboveRange", "WordWrap=5000\r\n", [](RenderSettings& s) { s.panelWidth = 1000; }},
    {"WrapZero", "WordWrap=0\r\n", [](RenderSettings& s) { s.panelWidth = 1; }},
    {"WrapNegative", "WordWrap=-20\r\n", [](RenderSettings& s) { s.panelWidth = 1; }},
    {"EveryRangeClamped", "LineSpace=101\r\nShift=999\r\nMargin=-1\r\nMidSpace=201\r\n",
     [](RenderSettings& s) {
         // Each key has its own limits: 101 and 999 both come down to 100, -1 comes up to 1, and
         // 201 comes down to 200.
         s.lineSpace = 100;
         s.shift = 100;
         s.margin = 1;
         s.panelGap = 200;
     }},
    {"WrapFullWidthDigitsIgnored", "WordWrap=３００\r\n", [](RenderSettings&) {}},
    {"StyleBoldUnderline", "FontStyle=5\r\n",
     [](RenderSettings& s) { s.font.style = FontStyle::Bold | FontStyle::Underline; }},
    {"StyleBitEightDropped", "FontStyle=256\r\n", [](RenderSettings& s) { s.font.style = FontStyles{}; }},
    {"StyleAllBits", "FontStyle=-1\r\n",
     [](RenderSettings& s) { s.font.style = FontStyles::fromBits(0xFF); }},
    {"StyleHighBitsKept", "FontStyle=17\r\n",
     [](RenderSettings& s) { s.font.style = FontStyles::fromBits(17); }},
    {"RefPatternTwoIsOn", "RefPattern=2\r\n", [](RenderSettings& s) { s.referenceStripes = true; }},
    {"RefPatternWordIgnored", "RefPattern=true\r\n", [](RenderSettings&) {}},
    {"EmptyFontNameIgnored", "FontName=\r\n", [](RenderSettings&) {}},
    {"LongFontNameCut", "FontName=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\r\n",
     [](RenderSettings& s) { s.font.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"; }},
    // 16 two-byte characters are 32 bytes in code page 932: the cut keeps 15 whole ones.
    {"LongJapaneseNameCutOnACharacter",
     "FontName=\x82\x60\x82\x60\x82\x60\x82\x60\x82\x60\x82\x60\x82\x60\x82\x60"
     "\x82\x60\x82\x60\x82\x60\x82\x60\x82\x60\x82\x60\x82\x60\x82\x60\r\n",
     [](RenderSettings& s) { s.font.name = "ＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡ"; }},
    {"NameNeitherUtf8NorCp932Ignored", "FontName=\x82\xFF\xFF\r\n", [](RenderSettings&) {}},
    {"NameWithLoneCarriageReturnIgnored", "FontName=Arial\rBold\r\n", [](RenderSettings&) {}},
    {"Utf8NameOutsideCp932", "FontName=맑은 고딕\r\n", [](RenderSettings& s) { s.font.name = "맑은 고딕"; }},
    // Longer than a read returns, cut inside a character: the cut character goes, then the name is cut
    // to 31 bytes like any long one (15 full-width letters are 30 bytes in code page 932).
    {"NameBeyondTheReadLimitInUtf8", longFontNameLine("Ａ", 700).c_str(),
     [](RenderSettings& s) { s.font.name = "ＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡ"; }},
    {"NameBeyondTheReadLimitInCp932", longFontNameLine("\x82\x60", 1100).c_str(),
     [](RenderSettings& s) { s.font.name = "ＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡ"; }},
};

// ValuesIn copies the rows, but a copied row still points at the same characters, so the text
// behind lines has to outlive the table.
INSTANTIATE_TEST_SUITE_P(Cases, LoadCases, testing::ValuesIn(loadCases), RowName);

struct ColourFailure {
    const char* name;
    const char* lines;
    // The key and the rejected text of each report, in the order in which the load gives them. The
    // vectors are compared as a whole, so a report too many or in another order fails the test.
    std::vector<std::pair<std::string_view, std::string>> badValues;
    std::function<void(RenderSettings&)> expect;
};

class ColourFailures : public SettingsFileTest, public testing::WithParamInterface<ColourFailure> {};

// A colour that does not convert costs its key alone: the keys after it in the table (the font size
// after the font colour) still load, and the file stays as it was.
TEST_P(ColourFailures, CostOnlyTheirOwnKey)
{
    // Two good keys stand ahead of the row's own lines, so each row also proves that values
    // unrelated to the bad colour are taken over.
    const std::string content =
        std::string("[Settings]\r\nFontSize=20\r\nWordWrap=300\r\n") + GetParam().lines;
    writeFile(content);
    RenderSettings loaded;
    std::vector<std::pair<std::string_view, std::string>> reported;
    // The returned list lives only as long as the loop, so the text is copied into a string. The
    // key is kept as a view, which relies on its characters outliving that list.
    for (const BadSettingValue& bad : loadSettings(loaded, path_, 96))
        reported.emplace_back(bad.key, bad.text);
    EXPECT_EQ(reported, GetParam().badValues);

    RenderSettings expected;
    // 20 points at 96 pixels per inch are 26.67 pixels, rounded to 27.
    expected.font.height = -27;
    expected.panelWidth = 300;
    GetParam().expect(expected);
    EXPECT_EQ(loaded.font, expected.font);
    EXPECT_EQ(loaded.panelWidth, expected.panelWidth);
    EXPECT_EQ(loaded.margin, expected.margin);
    EXPECT_EQ(loaded.pageColor, expected.pageColor);
    EXPECT_EQ(loaded.stripeColor, expected.stripeColor);
    // The load must not repair or rewrite a file that holds a value it could not read; the user's
    // text stays for them to correct.
    EXPECT_EQ(readFile(), content);
}

// A colour name needs its "cl" prefix, and an empty colour is reported where an empty size or face
// name is silently ignored. In the last row a good colour stands between two bad ones and still
// loads, as does the margin after them.
const ColourFailure colourFailures[] = {
    {"FontColor", "FontColor=Red\r\n", {{"FontColor", "Red"}}, [](RenderSettings&) {}},
    {"EmptyFontColor", "FontColor=\r\n", {{"FontColor", ""}}, [](RenderSettings&) {}},
    {"BGColor",
     "BGColor=white\r\nMargin=4\r\n",
     {{"BGColor", "white"}},
     [](RenderSettings& s) { s.margin = 4; }},
    {"TwoOfThree",
     "FontColor=clNoSuch\r\nBGColor=clRed\r\nRefColor=clGrey\r\nMargin=4\r\n",
     {{"FontColor", "clNoSuch"}, {"RefColor", "clGrey"}},
     [](RenderSettings& s) {
         s.pageColor = Color::rgb(255, 0, 0);
         s.margin = 4;
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ColourFailures, testing::ValuesIn(colourFailures), RowName);

// Folds the ways setSetting can end into one value to compare: it returned true, it returned
// false, it threw ConvertError, or it threw FaceNameError.
enum class SetOutcome { Set, UnknownKey, DoesNotConvert, NoFaceName };

struct SetCase {
    const char* name;
    const char* key;
    const char* value;
    SetOutcome outcome;
    std::function<void(RenderSettings&)> expect; // turns the start values into the expected ones
};

// Derives straight from gtest's class rather than the file fixture, since setSetting works on the
// settings in memory.
class SettingFromText : public testing::TestWithParam<SetCase> {};

// One key set from its text, as dovrik-render's --set does: by the file's rules at 120 pixels per
// inch, except that a number the file would pass over without a word, or a face name with a line
// break, is an error.
TEST_P(SettingFromText, SetsByTheFilesRulesAndRefusesWhatDoesNotConvert)
{
    const SetCase& row = GetParam();
    RenderSettings settings;
    // Starts as DoesNotConvert because a throwing call never reaches the assignment below. The
    // ConvertError handler can therefore leave it alone, and only the face name error has to
    // change it.
    SetOutcome outcome = SetOutcome::DoesNotConvert;
    try {
        outcome = setSetting(settings, row.key, row.value, 120) ? SetOutcome::Set : SetOutcome::UnknownKey;
    } catch (const ConvertError& error) {
        EXPECT_EQ(error.text(), row.value);
    } catch (const FaceNameError& error) {
        outcome = SetOutcome::NoFaceName;
        EXPECT_EQ(error.name(), row.value);
    }
    EXPECT_EQ(outcome, row.outcome);
    RenderSettings expected;
    row.expect(expected);
    // Whole settings are compared, so a refused text or an unknown key must leave each compared
    // field as it was, not just the one named.
    EXPECT_EQ(settings, expected);
}

// Worked at 120 pixels per inch: 24 points are 24 * 120 / 72 = 40 pixels. A name in neither
// encoding counts as set although it changes nothing, just as a load passes over it. The line
// break check covers the whole name and not merely the part that is kept: in
// NameWithABreakPastTheCut the break comes after 36 characters, beyond the 31 bytes that would
// remain, and is still refused.
const SetCase setCases[] = {
    {"AnyLetterCase", "wordwrap", "300", SetOutcome::Set, [](RenderSettings& s) { s.panelWidth = 300; }},
    {"BroughtIntoRange", "MidSpace", "0", SetOutcome::Set, [](RenderSettings& s) { s.panelGap = 1; }},
    {"SizeInPointsAtThePixelsPerInch", "FontSize", "24", SetOutcome::Set,
     [](RenderSettings& s) { s.font.height = -40; }},
    {"ColourName", "BGCOLOR", "clRed", SetOutcome::Set,
     [](RenderSettings& s) { s.pageColor = Color::rgb(255, 0, 0); }},
    {"NameCut", "FontName", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", SetOutcome::Set,
     [](RenderSettings& s) { s.font.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"; }},
    {"NameNeitherUtf8NorCp932Ignored", "FontName", "\x82\xFF\xFF", SetOutcome::Set, [](RenderSettings&) {}},
    // What a load passes over (a lone CR inside a line of the file reads as part of the value).
    {"NameWithALineFeed", "fontname", "DejaVu\nSans", SetOutcome::NoFaceName, [](RenderSettings&) {}},
    {"NameWithACarriageReturn", "FontName", "Arial\rBold", SetOutcome::NoFaceName, [](RenderSettings&) {}},
    {"NameOfALineBreakAlone", "FontName", "\r\n", SetOutcome::NoFaceName, [](RenderSettings&) {}},
    {"NameWithABreakPastTheCut", "FontName", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n", SetOutcome::NoFaceName,
     [](RenderSettings&) {}},
    {"NumberWithATail", "WordWrap", "12 ", SetOutcome::DoesNotConvert, [](RenderSettings&) {}},
    {"EmptySize", "FontSize", "", SetOutcome::DoesNotConvert, [](RenderSettings&) {}},
    {"BadColour", "RefColor", "Red", SetOutcome::DoesNotConvert, [](RenderSettings&) {}},
    {"UnknownKey", "Colour", "1", SetOutcome::UnknownKey, [](RenderSettings&) {}},
    {"ViewModeIsNoKeyOfTheSection", "ViewMode", "cross", SetOutcome::UnknownKey, [](RenderSettings&) {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingFromText, testing::ValuesIn(setCases), RowName);

TEST_F(SettingsFileTest, SaveWritesBackWhatWasLoadedInCanonicalForm)
{
    // Each value here is one that a load accepts but a save spells differently or limits: 255
    // becomes clRed, -1 becomes $FFFFFFFF, 5000 becomes 1000 and 2 becomes 1. FontStyle=17 must
    // pass through unchanged.
    writeFile(
        "[Settings]\r\nFontColor=255\r\nBGColor=-1\r\nFontStyle=17\r\nWordWrap=5000\r\nRefPattern=2\r\n");
    RenderSettings settings = load();
    settings.font.height = -18; // 13.5 points, as the font picker can give
    settings.margin = -5;       // a number field left half typed is saved as it reads
    saveSettings(settings, path_, 96);
    const std::string saved = readFile();
    // The margin of -5 is written as it stands, because limits are applied on loading and not on
    // saving. Wrap shows the other half: its 1000 was already limited when the file was loaded.
    for (const char* line : {"FontColor=clRed\r\n", "BGColor=$FFFFFFFF\r\n", "FontStyle=17\r\n",
                             "WordWrap=1000\r\n", "RefPattern=1\r\n", "FontSize=14\r\n", "Margin=-5\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    // The 13.5 points were saved as 14, and 14 * 96 / 72 = 18.67 gives 19 pixels, so a half point
    // size does not survive a save.
    EXPECT_EQ(load().font.height, -19);
}

TEST_F(SettingsFileTest, WindowsFileIsReadAndKeptIntact)
{
    // Gathers what a file edited by hand may contain: a section and keys in other letter cases,
    // spaces around the equals sign, a quoted number, a comment between keys, and another section
    // with a FontName of its own that must not be picked up.
    const std::string windowsFile = "; Dovrik\r\n"
                                    "[Window]\r\n"
                                    "Left=10\r\n"
                                    "\r\n"
                                    "[settings]\r\n"
                                    "fontname = \x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n" // ＭＳ 明朝
                                    "FONTSIZE=9\r\n"
                                    "; chosen by hand\r\n"
                                    "WordWrap=\"200\"\r\n"
                                    "\r\n"
                                    "[Other]\r\n"
                                    "FontName=Arial\r\n";
    writeFile(windowsFile);
    RenderSettings settings = load();
    EXPECT_EQ(settings.font.name, "ＭＳ 明朝");
    // 9 points at 96 pixels per inch are exactly 12 pixels, so this size survives the save below
    // without rounding.
    EXPECT_EQ(settings.font.height, -12);
    EXPECT_EQ(settings.panelWidth, 200);

    saveSettings(settings, path_, 96);
    const std::string saved = readFile();
    // Looks for pieces instead of comparing the whole file, because the save also adds the keys
    // that this file lacks. The last piece shows that the same key in a foreign section is left
    // alone.
    for (const char* kept : {"; Dovrik\r\n[Window]\r\nLeft=10\r\n\r\n[settings]\r\n", "; chosen by hand\r\n",
                             "\r\n[Other]\r\nFontName=Arial\r\n"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept;
    // The name must still be in code page 932. The key is left out of the search, so the test does
    // not fix how the save spells it or spaces the line.
    EXPECT_NE(saved.find("\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n"), std::string::npos);
    EXPECT_EQ(load().font, settings.font);
}

// A value ends at its first NUL, as Windows reads it: what follows is no part of the colour.
TEST_F(SettingsFileTest, ValueEndsAtItsFirstNul)
{
    // The s suffix is essential: it builds the string with its full length, whereas a plain
    // literal would end at the first NUL and the file would stop after clRed.
    writeFile("[Settings]\r\nFontColor=clRed\0junk\r\nWordWrap=300\0 px\r\n"s);
    const RenderSettings loaded = load();
    EXPECT_EQ(loaded.font.color, Color::rgb(255, 0, 0));
    EXPECT_EQ(loaded.panelWidth, 300);
}

// The bytes of a UTF-16 little-endian text with its byte-order mark, as Notepad saves "Unicode".
std::string utf16Le(const std::u16string& text)
{
    // The mark FF FE, then each unit with its low byte first: 設 is U+8A2D and becomes 2D 8A. A
    // character beyond 16 bits arrives as two units, which are written one after the other in the
    // same way.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

struct MarkedFile {
    const char* name;
    std::string before;
    std::string after; // after a save of what was loaded with WordWrap changed to 301
};

class MarkedFiles : public SettingsFileTest, public testing::WithParamInterface<MarkedFile> {};

// A byte-order mark before the first section hides nothing: every value loads, and the save keeps
// the mark and the file's encoding instead of appending a second section.
TEST_P(MarkedFiles, LoadEveryValueAndSaveInTheirOwnEncoding)
{
    // The files already hold the twelve keys in the order and form that a save writes. The single
    // difference between before and after is therefore the last digit of WordWrap, and any other
    // changed byte, in the mark or the encoding, fails the comparison.
    writeFile(GetParam().before);
    RenderSettings settings = load();
    EXPECT_EQ(settings.font.name, "ＭＳ 明朝");
    EXPECT_EQ(settings.panelWidth, 300);
    EXPECT_EQ(settings.pageColor, Color::rgb(255, 0, 0));
    settings.panelWidth = 301;
    saveSettings(settings, path_, 96);
    EXPECT_EQ(readFile(), GetParam().after);
}

// The twelve keys with FontName=ＭＳ 明朝, BGColor=clRed and the given WordWrap: the text before and
// after the name, which is ASCII.
std::pair<std::string, std::string> keysAroundTheName(const char* panelWidth)
{
    // Split at the name so that the callers can put it in their own encoding; the two parts read
    // the same in UTF-8 and widen directly to UTF-16.
    return {
        "FontColor=clWindowText\r\nFontName=",
        "\r\nFontSize=12\r\nFontStyle=1\r\nBGColor=clRed\r\nWordWrap=" + std::string(panelWidth) +
            "\r\nLineSpace=2\r\nShift=1\r\nMargin=8\r\nMidSpace=20\r\nRefPattern=0\r\nRefColor=clSilver\r\n"};
}

std::string markedUtf8File(const char* panelWidth)
{
    const auto [before, after] = keysAroundTheName(panelWidth);
    // The bracket ends the last hexadecimal escape. A letter from A to F or a digit in its place
    // would be taken as part of the escape.
    return "\xEF\xBB\xBF[Settings]\r\n" + before + "ＭＳ 明朝" + after;
}

std::string utf16File(const char* panelWidth)
{
    const auto [before, after] = keysAroundTheName(panelWidth);
    // Widens char by char, which is right for ASCII alone; a byte from 0x80 up would become some
    // other character. The name is passed as a u"" literal for that reason.
    const auto ascii = [](const std::string& text) { return std::u16string(text.begin(), text.end()); };
    // A comment outside ASCII stands before the header, so the load has to decode past it to find
    // the section, and the save has to write it back unharmed.
    return utf16Le(u"; 設定\r\n[Settings]\r\n" + ascii(before) + u"ＭＳ 明朝" + ascii(after));
}

const MarkedFile markedFiles[] = {
    {"Utf8Mark", markedUtf8File("300"), markedUtf8File("301")},
    {"Utf16", utf16File("300"), utf16File("301")},
};

INSTANTIATE_TEST_SUITE_P(Cases, MarkedFiles, testing::ValuesIn(markedFiles), RowName);

TEST_F(SettingsFileTest, NameOutsideCp932RoundTripsInUtf8)
{
    // Hangul and the emoji have no place in code page 932, so the name has to be written in UTF-8.
    // The emoji adds a character of four bytes to the check.
    RenderSettings settings;
    settings.font.name = "맑은 고딕 🙂";
    saveSettings(settings, path_, 96);
    EXPECT_NE(readFile().find("FontName=맑은 고딕 🙂\r\n"), std::string::npos);
    EXPECT_EQ(load().font.name, "맑은 고딕 🙂");
}

TEST_F(SettingsFileTest, FolderAtThePathFailsTheFirstStartWithThePath)
{
    // A folder in the file's place cannot be read as settings, and the start values cannot be
    // written there either. The error must name the path, the folder must survive, and the
    // settings must still hold their start values so that the caller has something to go on with.
    fs::create_directory(path_);
    RenderSettings settings;
    try {
        static_cast<void>(loadSettings(settings, path_, 96));
        FAIL() << "no error";
    } catch (const SettingsWriteError& error) {
        EXPECT_EQ(error.path(), path_);
    }
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_EQ(settings.font, RenderSettings{}.font);
}

TEST_F(SettingsFileTest, MissingFolderFailsTheSave)
{
    // The parent folder is never created. A save has to fail and not make the folder itself.
    const std::string missing = (dir_ / "gone" / "dovrik.ini").string();
    RenderSettings settings;
    EXPECT_THROW(saveSettings(settings, missing, 96), SettingsWriteError);
    EXPECT_FALSE(fs::exists(dir_ / "gone"));
}

struct PathCase {
    const char* name;
    const char* executable;
    const char* settings;
};

class SettingsPathCases : public testing::TestWithParam<PathCase> {};

TEST_P(SettingsPathCases, ReplacesTheExtensionOfTheLastComponent)
{
    EXPECT_EQ(settingsPathFor(GetParam().executable), GetParam().settings);
}

// Only what follows the last dot of the last component is replaced: stereo.old.exe keeps its
// ".old", a dot in a folder name does not count, and a trailing dot is an empty extension, so no
// second dot is added.
const PathCase pathCases[] = {
    {"NoExtension", "/opt/dovrik/dovrik", "/opt/dovrik/dovrik.ini"},
    {"Extension", "/opt/tools/stereo.exe", "/opt/tools/stereo.ini"},
    {"TwoDots", "/opt/tools/stereo.old.exe", "/opt/tools/stereo.old.ini"},
    {"DotInFolderOnly", "/home/me/my.tools/stereo", "/home/me/my.tools/stereo.ini"},
    {"BareName", "dovrik", "dovrik.ini"},
    {"TrailingDot", "/opt/dovrik.", "/opt/dovrik.ini"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsPathCases, testing::ValuesIn(pathCases), RowName);

} // namespace

namespace {

struct ViewSaveCase {
    const char* name;
    std::string before;
    ViewMode mode;
    std::string after;
    // Has a default so that rows about the view mode alone can leave it out and mean the start
    // value.
    DepthSyntax depth = DepthSyntax::Marker;
};

// Stands before the settings in some rows and after them in others, to show that a save disturbs
// neither place.
const std::string otherSections = "[Other]\r\nKey=1\r\n; a comment\r\n";

// A key of the section "Dovrik" appears once it holds something other than its start value
// (parallel, marker) and stays from then on; the section "Settings" and every other line stay as
// they were.
const ViewSaveCase viewSaveCases[] = {
    {"ParallelAddsNoSection", otherSections + firstStartFile, ViewMode::Parallel,
     otherSections + firstStartFile},
    {"CrossAddsTheSection", otherSections + firstStartFile, ViewMode::Cross,
     otherSections + firstStartFile + "\r\n[Dovrik]\r\nViewMode=cross\r\n"},
    {"AnaglyphReplacesTheValue", firstStartFile + "[Dovrik]\r\nViewMode=cross\r\n" + otherSections,
     ViewMode::Anaglyph, firstStartFile + "[Dovrik]\r\nViewMode=anaglyph\r\n" + otherSections},
    {"ParallelKeepsAnExistingSection", "[Dovrik]\r\nViewMode=cross\r\n" + firstStartFile, ViewMode::Parallel,
     "[Dovrik]\r\nViewMode=parallel\r\n" + firstStartFile},
    {"EmptySectionStaysEmptyWhileParallel", "[DOVRIK]\r\n; kept\r\n" + firstStartFile, ViewMode::Parallel,
     "[DOVRIK]\r\n; kept\r\n" + firstStartFile},
    {"SectionInOtherCaseGetsTheKey", "[DOVRIK]\r\n; kept\r\n" + firstStartFile, ViewMode::Cross,
     "[DOVRIK]\r\nViewMode=cross\r\n; kept\r\n" + firstStartFile},
    {"LevelsAddTheirKeyAlone", otherSections + firstStartFile, ViewMode::Parallel,
     otherSections + firstStartFile + "\r\n[Dovrik]\r\nDepth=levels\r\n", DepthSyntax::Levels},
    {"MarkerAddsNoKeyToAnExistingSection", "[Dovrik]\r\nViewMode=cross\r\n" + firstStartFile, ViewMode::Cross,
     "[Dovrik]\r\nViewMode=cross\r\n" + firstStartFile},
    {"MarkerReplacesAnExistingKey", "[Dovrik]\r\nDepth=LEVELS\r\n" + firstStartFile, ViewMode::Parallel,
     "[Dovrik]\r\nDepth=marker\r\n" + firstStartFile},
    {"OverUnderRoundTrips", firstStartFile, ViewMode::OverUnder,
     firstStartFile + "\r\n[Dovrik]\r\nViewMode=over-under\r\n"},
    {"BothKeysInTheirOrder", firstStartFile, ViewMode::Anaglyph,
     firstStartFile + "\r\n[Dovrik]\r\nViewMode=anaglyph\r\nDepth=levels\r\n", DepthSyntax::Levels},
};

class ViewModeSaving : public SettingsFileTest, public testing::WithParamInterface<ViewSaveCase> {};

TEST_P(ViewModeSaving, WritesTheSectionOnlyWhenDue)
{
    const ViewSaveCase& row = GetParam();
    writeFile(row.before);
    // Loading first and then changing two fields follows the way a running program saves. Where
    // the file already had another mode or depth, the row's value must replace it, even when that
    // is the start value.
    RenderSettings settings = load();
    settings.viewMode = row.mode;
    settings.depth = row.depth;
    saveSettings(settings, path_, 96);
    // The exact comparison also fixes where a key goes: a new section follows a blank line at the
    // end of the file, while a key new to an existing section goes right below its header, ahead
    // of the comment there.
    EXPECT_EQ(readFile(), row.after);
    EXPECT_EQ(load().viewMode, row.mode);
    EXPECT_EQ(load().depth, row.depth);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewModeSaving, testing::ValuesIn(viewSaveCases), RowName);

struct ViewLoadCase {
    const char* name;
    std::string section;
    ViewMode loaded;
};

// Names are matched whole and without regard to letter case, so "crossed" and "overunder" are
// unknown and read as parallel. An empty value counts as unknown as well, unlike a key that is
// absent.
const ViewLoadCase viewLoadCases[] = {
    {"Cross", "[Dovrik]\r\nViewMode=cross\r\n", ViewMode::Cross},
    {"AnyLetterCase", "[dovrik]\r\nviewmode=AnaGlyph\r\n", ViewMode::Anaglyph},
    {"LeftEye", "[Dovrik]\r\nViewMode=left\r\n", ViewMode::LeftEye},
    {"RightEye", "[Dovrik]\r\nViewMode=RIGHT\r\n", ViewMode::RightEye},
    {"OverUnder", "[Dovrik]\r\nViewMode=Over-Under\r\n", ViewMode::OverUnder},
    {"OverUnderWithoutHyphen", "[Dovrik]\r\nViewMode=overunder\r\n", ViewMode::Parallel},
    {"UnknownName", "[Dovrik]\r\nViewMode=sideways\r\n", ViewMode::Parallel},
    {"EmptyValue", "[Dovrik]\r\nViewMode=\r\n", ViewMode::Parallel},
    {"NameWithATail", "[Dovrik]\r\nViewMode=crossed\r\n", ViewMode::Parallel},
    // Like every key, a missing one leaves the value as it was; only its own section counts.
    {"OnlyInTheOlderSection", "[Settings]\r\nViewMode=anaglyph\r\n", ViewMode::Cross},
};

class ViewModeLoading : public SettingsFileTest, public testing::WithParamInterface<ViewLoadCase> {};

// Starts from cross, so that a value read as parallel shows that it was read.
TEST_P(ViewModeLoading, ReadsKnownNamesAndAnythingElseAsParallel)
{
    const ViewLoadCase& row = GetParam();
    writeFile(firstStartFile + row.section);
    RenderSettings settings;
    settings.viewMode = ViewMode::Cross;
    EXPECT_TRUE(loadSettings(settings, path_, 96).empty());
    EXPECT_EQ(settings.viewMode, row.loaded);
    // The appended section must not disturb what is read from the first one.
    EXPECT_EQ(settings.font, RenderSettings{}.font);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewModeLoading, testing::ValuesIn(viewLoadCases), RowName);

TEST_F(SettingsFileTest, DepthReadsItsNamesInAnyLetterCaseAndAnythingElseAsMarker)
{
    for (const auto& [value, loaded] :
         {std::pair{"levels", DepthSyntax::Levels}, std::pair{"LeVeLs", DepthSyntax::Levels},
          std::pair{"marker", DepthSyntax::Marker}, std::pair{"level", DepthSyntax::Marker},
          std::pair{"", DepthSyntax::Marker}}) {
        writeFile(firstStartFile + "[Dovrik]\r\nDepth=" + value + "\r\n");
        RenderSettings settings;
        // Begins with the opposite of the expected value, so a load that left the field alone
        // would fail in each row, including those where the text is unknown.
        settings.depth = loaded == DepthSyntax::Levels ? DepthSyntax::Marker : DepthSyntax::Levels;
        EXPECT_TRUE(loadSettings(settings, path_, 96).empty());
        EXPECT_EQ(settings.depth, loaded) << value;
    }
}

TEST_F(SettingsFileTest, AnaglyphColoursRoundTripAndAnUnknownNameReadsAsRedCyan)
{
    for (const auto& [value, loaded] :
         {std::pair{"green-magenta", AnaglyphColors::GreenMagenta},
          std::pair{"AMBER-BLUE", AnaglyphColors::AmberBlue}, std::pair{"red-cyan", AnaglyphColors::RedCyan},
          std::pair{"red-blue", AnaglyphColors::RedCyan}}) {
        writeFile(firstStartFile + "[Dovrik]\r\nAnaglyph=" + value + "\r\n");
        RenderSettings settings;
        // Begins away from red-cyan, so the unknown "red-blue" must actively set the fallback and
        // cannot pass by leaving the field as it was.
        settings.anaglyph = AnaglyphColors::AmberBlue;
        EXPECT_TRUE(loadSettings(settings, path_, 96).empty());
        EXPECT_EQ(settings.anaglyph, loaded) << value;
    }
    // Drops the section left by the loop, so the save has to add it and is seen to write just the
    // one key that differs from its start value.
    writeFile(firstStartFile);
    RenderSettings settings = load();
    settings.anaglyph = AnaglyphColors::GreenMagenta;
    saveSettings(settings, path_, 96);
    EXPECT_EQ(readFile(), firstStartFile + "\r\n[Dovrik]\r\nAnaglyph=green-magenta\r\n");
    EXPECT_EQ(load().anaglyph, AnaglyphColors::GreenMagenta);
}

TEST_F(SettingsFileTest, AnaglyphMethodRoundTripsAndAnUnknownNameReadsAsGrey)
{
    // The spelling is exact apart from letter case: "colour" is a name, "color" is not and gives
    // grey.
    for (const auto& [value, loaded] :
         {std::pair{"dubois", AnaglyphMethod::Dubois}, std::pair{"Half-Colour", AnaglyphMethod::HalfColour},
          std::pair{"colour", AnaglyphMethod::Colour}, std::pair{"color", AnaglyphMethod::Grey},
          std::pair{"", AnaglyphMethod::Grey}}) {
        writeFile(firstStartFile + "[Dovrik]\r\nAnaglyphMethod=" + value + "\r\n");
        RenderSettings settings;
        EXPECT_TRUE(loadSettings(settings, path_, 96).empty());
        EXPECT_EQ(settings.anaglyphMethod, loaded) << value;
    }
    writeFile(firstStartFile);
    RenderSettings settings = load();
    settings.anaglyphMethod = AnaglyphMethod::Dubois;
    saveSettings(settings, path_, 96);
    EXPECT_EQ(readFile(), firstStartFile + "\r\n[Dovrik]\r\nAnaglyphMethod=dubois\r\n");
}

TEST_F(SettingsFileTest, FrameKeysRoundTripAndWhatIsNotAnEvenSizeReadsAsTheStartFrame)
{
    const FrameSize start;
    // The sizes that are refused are an odd width, a width without a height, a signed number, a
    // third number, zero, and a number too large for 32 bits. Each falls back to the start frame
    // as a whole; no half of a bad size is kept.
    for (const auto& [value, loaded] :
         {std::pair{"3840x2160", FrameSize{3840, 2160}}, std::pair{"1280X720", FrameSize{1280, 720}},
          std::pair{"1921x1080", start}, std::pair{"1920x", start}, std::pair{"-1920x1080", start},
          std::pair{"+1920x1080", start}, std::pair{"1920x1080x2", start}, std::pair{"0x0", start},
          std::pair{"99999999999x2", start}}) {
        writeFile(firstStartFile + "[Dovrik]\r\nFrame=" + value + "\r\nPacking=OU-half\r\n");
        RenderSettings settings;
        // Neither an expected size nor the start one, so both a read size and a fallback show as a
        // change. Packing is expected to load in each row, which proves that a bad Frame does not
        // take its neighbour with it.
        settings.frame.size = {640, 480};
        EXPECT_TRUE(loadSettings(settings, path_, 96).empty());
        EXPECT_EQ(settings.frame, (FrameFormat{loaded, FramePacking::OverUnderHalf})) << value;
    }
    writeFile(firstStartFile + "[Dovrik]\r\nPacking=top-bottom\r\n");
    EXPECT_EQ(load().frame.packing, FramePacking::SideBySide);

    writeFile(firstStartFile);
    RenderSettings settings = load();
    settings.viewMode = ViewMode::Frame;
    settings.frame = {{3840, 2160}, FramePacking::SideBySideHalf};
    saveSettings(settings, path_, 96);
    EXPECT_EQ(readFile(),
              firstStartFile + "\r\n[Dovrik]\r\nViewMode=frame\r\nFrame=3840x2160\r\nPacking=sbs-half\r\n");
    EXPECT_EQ(load(), settings);
}

TEST_F(SettingsFileTest, InterleavedPackingsAndSwappedEyesRoundTrip)
{
    // Each row holds two lines of the file in one string. For SwapEyes a word such as "yes" reads
    // as off.
    for (const auto& [line, packing, swapped] :
         {std::tuple{"Packing=rows\r\nSwapEyes=1", FramePacking::Rows, true},
          std::tuple{"Packing=Columns\r\nSwapEyes=0", FramePacking::Columns, false},
          std::tuple{"Packing=checkerboard\r\nSwapEyes=yes", FramePacking::Checkerboard, false}}) {
        writeFile(firstStartFile + "[Dovrik]\r\n" + line + "\r\n");
        RenderSettings settings;
        EXPECT_TRUE(loadSettings(settings, path_, 96).empty());
        EXPECT_EQ(settings.frame.packing, packing) << line;
        EXPECT_EQ(settings.swapEyes, swapped) << line;
    }
    writeFile(firstStartFile);
    RenderSettings settings = load();
    settings.viewMode = ViewMode::Frame;
    // The frame's size stays at its start value, so the file below gets no Frame line although the
    // mode is frame.
    settings.frame.packing = FramePacking::Checkerboard;
    settings.swapEyes = true;
    saveSettings(settings, path_, 96);
    EXPECT_EQ(readFile(),
              firstStartFile + "\r\n[Dovrik]\r\nViewMode=frame\r\nPacking=checkerboard\r\nSwapEyes=1\r\n");
}

TEST_F(SettingsFileTest, TransparentPageRoundTripsAndOnlyOneTurnsItOn)
{
    for (const auto& [value, loaded] :
         {std::pair{"1", true}, std::pair{"0", false}, std::pair{"yes", false}}) {
        writeFile(firstStartFile + "[Dovrik]\r\nTransparent=" + value + "\r\n");
        RenderSettings settings;
        EXPECT_TRUE(loadSettings(settings, path_, 96).empty());
        EXPECT_EQ(settings.transparent, loaded) << value;
    }
    writeFile(firstStartFile);
    RenderSettings settings = load();
    settings.transparent = true;
    saveSettings(settings, path_, 96);
    EXPECT_EQ(readFile(), firstStartFile + "\r\n[Dovrik]\r\nTransparent=1\r\n");
}

TEST_F(SettingsFileTest, PrintWidthRoundTripsAndWhatIsOutOfItsRangeReadsAsNone)
{
    // Both limits, 10 and 5000, belong to the range. A width beyond them is not moved to the
    // nearest limit as the layout numbers are: 9 reads as 0, which means none, and not as 10.
    for (const auto& [value, loaded] : {std::pair{"10", 10}, std::pair{"5000", 5000}, std::pair{"9", 0},
                                        std::pair{"5001", 0}, std::pair{"A4", 0}, std::pair{"", 0}}) {
        writeFile(firstStartFile + "[Dovrik]\r\nPrintWidth=" + value + "\r\n");
        RenderSettings settings;
        EXPECT_TRUE(loadSettings(settings, path_, 96).empty());
        EXPECT_EQ(settings.printWidthMm, loaded) << value;
    }
    writeFile(firstStartFile);
    RenderSettings settings = load();
    settings.printWidthMm = 180;
    saveSettings(settings, path_, 96);
    EXPECT_EQ(readFile(), firstStartFile + "\r\n[Dovrik]\r\nPrintWidth=180\r\n");
}

TEST_F(SettingsFileTest, WiggleTimeRoundTripsAndWhatIsOutOfItsRangeReadsAsTheStartValue)
{
    // Hexadecimal is read here too: $64 is 100. The range runs from 20 to 2000 with both ends
    // included, and a value outside it gives 150, not the nearer limit.
    for (const auto& [value, loaded] :
         {std::pair{"20", 20}, std::pair{"2000", 2000}, std::pair{"$64", 100}, std::pair{"19", 150},
          std::pair{"2001", 150}, std::pair{"-150", 150}, std::pair{"fast", 150}, std::pair{"", 150}}) {
        writeFile(firstStartFile + "[Dovrik]\r\nWiggleMs=" + value + "\r\n");
        RenderSettings settings;
        // Differs from the start value of 150, so a fallback is told apart from a field that was
        // never touched.
        settings.wiggleMs = 500;
        EXPECT_TRUE(loadSettings(settings, path_, 96).empty());
        EXPECT_EQ(settings.wiggleMs, loaded) << value;
    }
    writeFile(firstStartFile);
    RenderSettings settings = load();
    settings.wiggleMs = 80;
    saveSettings(settings, path_, 96);
    EXPECT_EQ(readFile(), firstStartFile + "\r\n[Dovrik]\r\nWiggleMs=80\r\n");
}

// Each autostereogram key reads what it can and gives its start value for anything else; a file
// written with them all changed holds them after ViewMode, and a path outside code page 932 comes
// back as it went.
TEST_F(SettingsFileTest, AutostereogramKeysRoundTripAndWhatTheyCannotReadGivesTheStartValues)
{
    struct Read {
        const char* line;
        AutostereogramSettings loaded;
    };
    const AutostereogramSettings start;
    // Copies the start values afresh for each row, so a row's expectation differs in the one field
    // that its change sets and nothing carries over to the next.
    const auto with = [&](auto change) {
        AutostereogramSettings settings = start;
        change(settings);
        return settings;
    };
    // The seed covers the full unsigned 32-bit range: 4294967295 is read, one more is refused, and
    // -1 is refused and does not wrap round to the largest seed. A period is read from 20 to 1000,
    // and 19 gives the start value.
    for (const Read& read : {
             Read{"AutostereoPeriod=20", with([](auto& a) { a.period = 20; })},
             Read{"AutostereoPeriod=1000", with([](auto& a) { a.period = 1000; })},
             Read{"AutostereoPeriod=19", start},
             Read{"AutostereoPeriod=wide", start},
             Read{"AutostereoSeed=4294967295", with([](auto& a) { a.seed = 4294967295U; })},
             Read{"AutostereoSeed=0", with([](auto& a) { a.seed = 0; })},
             Read{"AutostereoSeed=-1", start},
             Read{"AutostereoSeed=4294967296", start},
             Read{"AutostereoSeed=7x", start},
             Read{"AutostereoGuides=0", with([](auto& a) { a.guides = false; })},
             Read{"AutostereoGuides=no", start},
             Read{"AutostereoPattern=/tmp/木目.png", with([](auto& a) { a.pattern = "/tmp/木目.png"; })},
         }) {
        writeFile(firstStartFile + "[Dovrik]\r\n" + read.line + "\r\n");
        RenderSettings settings;
        EXPECT_TRUE(loadSettings(settings, path_, 96).empty());
        EXPECT_EQ(settings.autostereogram, read.loaded) << read.line;
    }
    writeFile(firstStartFile);
    RenderSettings settings = load();
    settings.viewMode = ViewMode::AutostereogramCross;
    // In order: period, pattern, seed, guides. Each differs from its start value, so the save has
    // to write the four keys.
    settings.autostereogram = {120, "/srv/模様 ☃.png", 42, false};
    saveSettings(settings, path_, 96);
    // The file now holds two encodings: the face name stays in code page 932 while the pattern's
    // line is UTF-8. The load after it must therefore tell them apart value by value.
    EXPECT_EQ(readFile(),
              firstStartFile +
                  "\r\n[Dovrik]\r\nViewMode=autostereogram-cross\r\nAutostereoPeriod=120\r\n"
                  "AutostereoPattern=/srv/模様 ☃.png\r\nAutostereoSeed=42\r\nAutostereoGuides=0\r\n");
    EXPECT_EQ(load(), settings);
}

TEST_F(SettingsFileTest, PrintedTextHoldsTheViewModeOnlyWhenNotParallel)
{
    RenderSettings settings;
    settings.viewMode = ViewMode::Anaglyph;
    const std::string text = settingsText(settings, 96);
    EXPECT_TRUE(text.starts_with("[Settings]\r\nFontColor=clWindowText\r\n"));
    // In the printed text the second section follows directly, without the blank line that a save
    // puts before a section it adds to a file.
    EXPECT_TRUE(text.ends_with("RefColor=clSilver\r\n[Dovrik]\r\nViewMode=anaglyph\r\n")) << text;
}

} // namespace
