/*
 * Checks that ProfileFile reads and rewrites INI-style files byte for byte: which line a key's
 * value comes from, how lines are replaced or inserted, and what is left on disk when a save
 * fails. Most tests put raw bytes at path_, pass them through readValue or writeValue, and compare
 * the value or the whole file with the one expected. Tests that save several keys at once call
 * read, setValues and write themselves, in that order, because setValues edits what read loaded
 * and the tests look at the disk only after write. The last tests limit the file size during a
 * save and kill a child process that is saving, to show that the old or the new file is there
 * whole.
 */
#include "ProfileFile.h"

#include "FileSizeLimit.h"
#include "SavingChild.h"
#include "TableRows.h"
#include "TempFolderTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace dovrik;

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

// These bytes are not valid UTF-8, so the rows that use them also show that a file without a
// byte-order mark passes its values through as plain bytes, neither converted nor rejected.
const std::string MsGothicCp932 = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

// As Windows' profile functions and a hand editor left it: code page 932, CR LF, another section
// before and after, comments, names in other letter cases, blanks and quote marks, a duplicate key.
const std::string WindowsFile = "; Dovrik\r\n"
                                "[Other]\r\n"
                                "WordWrap=999\r\n"
                                "\r\n"
                                "  [ settings ]  \r\n"
                                "fontname = \"" +
                                MsGothicCp932 +
                                "\"\r\n"
                                "FontSize\t=\t12  \r\n"
                                ";RefColor=clRed\r\n"
                                "BGColor=\r\n"
                                "WordWrap=140\r\n"
                                "wordwrap=555\r\n"
                                "\r\n"
                                "; the last section\r\n"
                                "[Empty]\r\n"
                                "\r\n"
                                "[Last] last of all\r\n"
                                "Key=v\r\n"
                                "[Settings]\r\n"
                                "Margin=7\r\n";

// One key's value as a load reads it, or defaultValue when it is missing.
std::string readValue(const std::string& path, std::string_view section, std::string_view key,
                      const std::string& defaultValue)
{
    // values() takes a list of keys and gives one optional for each in the same order, so front()
    // belongs to this key. A key that is present with nothing after its equals sign gives an empty
    // string, not the default; only a missing one gives defaultValue.
    const std::string_view keys[] = {key};
    return ProfileFile::read(path).values(section, keys).front().value_or(defaultValue);
}

// One key written as a save writes it: one read, one replace; a file it cannot read, it cannot write.
void writeValue(const std::string& path, std::string_view section, std::string_view key, std::string value)
{
    // Declared outside the try block so that only the read's error is translated; what setValues
    // or write throws passes through unchanged.
    ProfileFile file;
    try {
        file = ProfileFile::read(path);
    } catch (const ProfileReadError& error) {
        // The read's error number is carried over, so a caller that saves has one exception type
        // to catch whether reading or writing failed.
        throw SettingsWriteError(path, error.errorNumber());
    }
    const ProfileEntry entries[] = {{key, std::move(value)}};
    file.setValues(section, entries);
    file.write();
}

// Names one profile path in the test's own folder. The file is not created here: some tests need
// it missing, and others put a folder or a pipe in its place.
class ProfileFileTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        // The base's set-up goes first, because path_ is built from its dir_.
        TempFolderTest::SetUp();
        path_ = (dir_ / "dovrik.ini").string();
    }

    std::string path_;
};

// One lookup in WindowsFile. The expected text "<default>" stands for a key that must not be
// found, and no value in that file has this text, so the two cannot be confused.
struct ReadRow {
    std::string name;
    std::string section;
    std::string key;
    std::string expected;
};

// The parameter comes in through WithParamInterface because the fixture already has its test base
// from ProfileFileTest; TestWithParam would bring in a second one.
class ReadWindowsFileTest : public ProfileFileTest, public testing::WithParamInterface<ReadRow> {};

TEST_P(ReadWindowsFileTest, ReadsWithCrLfAndWithLf)
{
    const ReadRow& row = GetParam();
    writeBytes(path_, WindowsFile);
    EXPECT_EQ(readValue(path_, row.section, row.key, "<default>"), row.expected);

    std::string lfOnly = WindowsFile;
    // Erasing one character at the match removes the CR and leaves the LF at the same index, so
    // the search can go on from there: "a\r\nb" matches at 1 and becomes "a\nb".
    for (std::size_t at = lfOnly.find("\r\n"); at != std::string::npos; at = lfOnly.find("\r\n", at))
        lfOnly.erase(at, 1);
    writeBytes(path_, lfOnly);
    EXPECT_EQ(readValue(path_, row.section, row.key, "<default>"), row.expected);
}

// Section and key names match in any letter case, and blanks inside the brackets do not count, so
// "SETTINGS" finds "  [ settings ]  ". The first match wins both times: WordWrap is 140 and not
// 555, and Margin=7 is not found because it stands in a second section of the same name.
INSTANTIATE_TEST_SUITE_P(
    ProfileFile, ReadWindowsFileTest,
    testing::Values(ReadRow{"QuotedValueOfLowerCaseKey", "Settings", "FontName", MsGothicCp932},
                    ReadRow{"BlanksAroundEqualsAndValue", "SETTINGS", "fontsize", "12"},
                    ReadRow{"EmptyValueIsNoDefault", "Settings", "BGColor", ""},
                    ReadRow{"FirstOfTwoKeysCounts", "Settings", "WordWrap", "140"},
                    ReadRow{"SameKeyInOtherSection", "Other", "WORDWRAP", "999"},
                    ReadRow{"CommentedOutKey", "Settings", "RefColor", "<default>"},
                    ReadRow{"KeyOfLaterSectionOfSameName", "Settings", "Margin", "<default>"},
                    ReadRow{"TextAfterBracketIgnored", "Last", "Key", "v"},
                    ReadRow{"MissingKey", "Settings", "LineSpace", "<default>"},
                    ReadRow{"KeyOnlyInOtherSection", "Last", "FontSize", "<default>"},
                    ReadRow{"MissingSection", "Nowhere", "Key", "<default>"}),
    RowName);

struct ReadBytesRow {
    std::string name;
    std::string file;
    std::string expected; // of key K in section S
};

// For small files made to test one rule of the parser each; all of them are asked for key K in
// section S.
class ReadEdgeTest : public ProfileFileTest, public testing::WithParamInterface<ReadBytesRow> {};

TEST_P(ReadEdgeTest, Reads)
{
    writeBytes(path_, GetParam().file);
    EXPECT_EQ(readValue(path_, "S", "K", "<default>"), GetParam().expected);
}

// A line is split at its first equals sign, so "K==v=" gives "=v=". Outer blanks go first, then
// one pair of quote marks, and only when both ends have one: a single quote mark is not its own
// partner and stays. In the last row "[s]" comes before "[S]" and matches too, so the value is "v"
// and not "w".
INSTANTIATE_TEST_SUITE_P(
    ProfileFile, ReadEdgeTest,
    testing::Values(ReadBytesRow{"NoFinalLineEnd", "[S]\r\nK=v", "v"},
                    ReadBytesRow{"LoneCrAtEnd", "[S]\r\nK=v\r", "v"},
                    ReadBytesRow{"TabsAndIndent", "\t[S]\n \tK \t= \t v w \t\n", "v w"},
                    ReadBytesRow{"QuotesKeepInnerBlanks", "[S]\nK=\" v \"\n", " v "},
                    ReadBytesRow{"EmptyQuotes", "[S]\nK=\"\"\n", ""},
                    ReadBytesRow{"QuoteAtOneEndOnly", "[S]\nK=\"v\n", "\"v"},
                    ReadBytesRow{"LoneQuote", "[S]\nK=\"\n", "\""},
                    ReadBytesRow{"SecondEqualsBelongsToValue", "[S]\nK==v=\n", "=v="},
                    ReadBytesRow{"EmptyFile", "", "<default>"},
                    ReadBytesRow{"KeyBeforeAnySection", "K=v\n[S]\n", "<default>"},
                    ReadBytesRow{"AfterSectionsOfManyNames",
                                 "[A]\n[B]\n[C]\n[D]\n[E]\n[F]\n[G]\n[H]\n[I]\n[J]\n[s]\nK=v\n[S]\nK=w\n",
                                 "v"}),
    RowName);

TEST_F(ProfileFileTest, LongValueIsCut)
{
    // The 3000 bytes must exceed MaxProfileValueBytes, or Long would not be cut at all.
    std::string value(3000, 'x');
    // Marks the last byte that is kept, so a cut one byte too early loses the 'y' and a cut one
    // byte too late adds an 'x'. Fit has exactly the greatest length and must come back whole.
    value[MaxProfileValueBytes - 1] = 'y';
    writeBytes(path_, "[S]\r\nLong=" + value + "\r\nFit=" + value.substr(0, MaxProfileValueBytes) + "\r\n");
    EXPECT_EQ(readValue(path_, "S", "Long", ""), value.substr(0, MaxProfileValueBytes));
    EXPECT_EQ(readValue(path_, "S", "Fit", ""), value.substr(0, MaxProfileValueBytes));
}

TEST_F(ProfileFileTest, NoFileGivesDefault)
{
    EXPECT_EQ(readValue(path_, "S", "K", "d"), "d");
    // The read before this must not have created a file at path_, or making the folder would fail.
    fs::create_directory(path_);
    EXPECT_EQ(readValue(path_, "S", "K", "d"), "d");
    EXPECT_EQ(readValue((dir_ / "missing" / "a.ini").string(), "S", "K", "d"), "d");
}

TEST_F(ProfileFileTest, PipeAtPathGivesDefaultWithoutWaiting)
{
    // Opening a pipe for reading normally blocks until a writer opens it, and there is none here,
    // so a plain open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    EXPECT_EQ(readValue(path_, "S", "K", "d"), "d");
}

TEST_F(ProfileFileTest, NewFileHoldsExactlyTheKeysInCrLfLines)
{
    const std::vector<ProfileEntry> entries = {
        {"FontColor", "clWindowText"},
        {"FontName", MsGothicCp932},
        {"FontSize", "12"},
        {"FontStyle", "1"},
        {"BGColor", "clWhite"},
        {"WordWrap", "140"},
        {"LineSpace", "2"},
        {"Shift", "1"},
        {"Margin", "8"},
        {"MidSpace", "20"},
        {"RefPattern", "0"},
        {"RefColor", "clSilver"},
    };
    // The keys of a new file must come in the order they were passed to setValues, so the expected
    // text is built by walking the same list.
    std::string expected = "[Settings]\r\n";
    std::vector<std::string_view> keys;
    for (const ProfileEntry& entry : entries) {
        expected += std::string(entry.key) + "=" + entry.value + "\r\n";
        keys.push_back(entry.key);
    }
    // The first round starts without a file and creates it; the second finds each key present and
    // must replace it in place, without a second section or doubled lines.
    for (int save = 0; save < 2; ++save) {
        // The second save of the same values leaves the file as it was.
        ProfileFile file = ProfileFile::read(path_);
        file.setValues("Settings", entries);
        file.write();
        EXPECT_EQ(readBytes(path_), expected);
    }
    // The values come back in the order of the keys asked for, which lets the loop below compare
    // them by index. The lower-case section name must find "[Settings]".
    const std::vector<std::optional<std::string>> values = ProfileFile::read(path_).values("settings", keys);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(values[i], entries[i].value) << entries[i].key;
    // A temporary file left behind by a save would show up here as a second entry.
    EXPECT_EQ(folderEntries(), std::set<std::string>{"dovrik.ini"});
}

TEST_F(ProfileFileTest, SeveralKeysInOneSaveKeepTheirOrderAndTheOtherLines)
{
    writeBytes(path_, "; kept\n[S]\nB=old\n; end of S\n[T]\nA=t\n");
    ProfileFile file = ProfileFile::read(path_);
    // B is in the file already and is replaced where it stands. A and C are new and go in after
    // the section's last key line, in the order given, so before the closing comment. The A in
    // section T belongs to another section and keeps its value.
    const ProfileEntry entries[] = {{"A", "1"}, {"B", "2"}, {"C", "3"}};
    file.setValues("S", entries);
    file.write();
    EXPECT_EQ(readBytes(path_), "; kept\n[S]\nB=2\nA=1\nC=3\n; end of S\n[T]\nA=t\n");
}

// A save changes the lines of its keys where they stand: the lines between them move towards the
// front and towards the end in one save, and none of them is lost or doubled.
TEST_F(ProfileFileTest, LongerAndShorterValuesInOneSaveKeepTheLinesBetween)
{
    // The comments move: those after A and B towards the end, past where the next one stood, those
    // after C and D towards the front, past where the one before stood.
    writeBytes(path_, "[S]\r\nA=1\r\n; a\r\nB=2\r\n; b\r\nC=333333333333333333333333333333\r\n; c\r\n"
                      "D=44444444444444444444\r\n; d\r\n[T]\r\nA=t\r\n");
    ProfileFile file = ProfileFile::read(path_);
    // The order here differs from the file's on purpose: replaced lines must keep the file's
    // order, not the caller's. E is the only new key and goes right after D, the last key line,
    // ahead of the comment that follows it.
    const ProfileEntry entries[] = {
        {"D", ""}, {"B", "2222222222"}, {"E", "5"}, {"A", "1111111111"}, {"C", ""}};
    file.setValues("S", entries);
    file.write();
    EXPECT_EQ(readBytes(path_),
              "[S]\r\nA=1111111111\r\n; a\r\nB=2222222222\r\n; b\r\nC=\r\n; c\r\nD=\r\nE=5\r\n"
              "; d\r\n[T]\r\nA=t\r\n");
}

TEST_F(ProfileFileTest, ValueEndsAtItsFirstNul)
{
    // The s suffix is needed: without it the literal would be taken as a C string and end at the
    // first NUL, leaving nothing to test.
    writeBytes(path_, "[S]\r\nK=clRed\0junk\r\nQ=\"a\0b\"\r\n"s);
    EXPECT_EQ(readValue(path_, "S", "K", "<default>"), "clRed");
    // The quote marks come off before the value is cut at the NUL. Cutting first would leave an
    // opening quote mark without its partner, which is kept, and the result would be "a with that
    // mark in front.
    EXPECT_EQ(readValue(path_, "S", "Q", "<default>"), "a");
}

// A missing file, a folder or a pipe reads as having no keys, but a file that opens and then fails
// must raise. If it passed for empty, the next save would replace it with nothing but the keys
// being saved.
TEST_F(ProfileFileTest, FileThatCannotBeReadIsAReadError)
{
    // The kernel refuses to read the first page of a process's memory, to root too.
    EXPECT_THROW(ProfileFile::read("/proc/self/mem"), ProfileReadError);
}

// The bytes of a UTF-16 text in the given byte order, with its byte-order mark first.
std::string utf16Bytes(const std::u16string& text, bool littleEndian)
{
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    // Goes by code units, not characters, so a lone surrogate is written out as it is, which the
    // tests of damaged text depend on.
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        // The braces make a string of exactly two chars even when one is zero: '[' is 0x005B and
        // becomes 5B 00 in little-endian order, 00 5B in big-endian.
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// before and after are the raw bytes on disk, while keys and values go in and out as UTF-8
// whatever the file's encoding is.
struct EncodingRow {
    std::string name;
    std::string before;   // a file whose section S holds K, and other lines to keep
    std::string expected; // the value of K, as a load sees it
    std::string after;    // the file after K is set to "ＭＳ 明朝" and N to "1" in one save
    ProfileEncoding encoding;
};

class EncodingTest : public ProfileFileTest, public testing::WithParamInterface<EncodingRow> {};

TEST_P(EncodingTest, IsReadAndWrittenBackInItsOwnEncoding)
{
    const EncodingRow& row = GetParam();
    writeBytes(path_, row.before);
    ProfileFile file = ProfileFile::read(path_);
    EXPECT_EQ(file.encoding(), row.encoding);
    const std::string_view keys[] = {"K"};
    // Comparing the optional itself with the expected text makes a missing key fail the test,
    // where value_or could hide it.
    EXPECT_EQ(file.values("S", keys).front(), row.expected);
    const ProfileEntry entries[] = {{"K", "ＭＳ 明朝"}, {"N", "1"}};
    file.setValues("S", entries);
    file.write();
    EXPECT_EQ(readBytes(path_), row.after);
    // Read back, it is the same section: no second one was appended.
    EXPECT_EQ(readValue(path_, "S", "K", "<default>"), "ＭＳ 明朝");
}

// The byte-order mark picks the encoding and must still be there after the save. The big-endian
// row also shows that an existing header keeps its spelling "[s]" while the replaced key takes the
// caller's "K". In the last row the '!' also ends the hex escape before it, as a hex digit there
// would be read as part of the number.
const EncodingRow encodingRows[] = {
    {"Utf8MarkIsSkippedAndKept", "\xEF\xBB\xBF[S]\r\nK=v\r\n", "v",
     "\xEF\xBB\xBF[S]\r\nK=ＭＳ 明朝\r\nN=1\r\n", ProfileEncoding::Utf8WithMark},
    {"Utf16LittleEndian", utf16Bytes(u"; 設定\r\n[S]\r\nK=ｖ\r\n", true), "ｖ",
     utf16Bytes(u"; 設定\r\n[S]\r\nK=ＭＳ 明朝\r\nN=1\r\n", true), ProfileEncoding::Utf16LE},
    {"Utf16BigEndian", utf16Bytes(u"[s]\nk=v\n", false), "v", utf16Bytes(u"[s]\nK=ＭＳ 明朝\nN=1\n", false),
     ProfileEncoding::Utf16BE},
    // A lone surrogate, a pair and an odd last byte on other lines survive the round trip unchanged.
    {"Utf16OddUnitsKept", utf16Bytes(u"[S]\r\nK=v\r\n[X]\r\nA=\xD800!\U0001F600\r\n", true) + "\x41", "v",
     utf16Bytes(u"[S]\r\nK=ＭＳ 明朝\r\nN=1\r\n[X]\r\nA=\xD800!\U0001F600\r\n", true) + "\x41",
     ProfileEncoding::Utf16LE},
};

INSTANTIATE_TEST_SUITE_P(ProfileFile, EncodingTest, testing::ValuesIn(encodingRows), RowName);

// A UTF-16 file larger than a read takes at once: a surrogate pair split between two reads is still
// one character, and a lone surrogate and an odd byte at the end stay in the file.
TEST_F(ProfileFileTest, LargeUtf16FileKeepsPairsThatSpanReads)
{
    // The pair's first unit is the last of the first 64 KiB after the mark.
    const auto text = [](char16_t value) {
        std::u16string start = u"[S]\r\nK= \r\n[X]\r\nP=";
        // The blank after "K=" is at index 7, after the five units of the header line and "K=".
        // Setting it gives two texts that differ in this one unit.
        start[7] = value;
        const std::u16string keyBeforePair = u"\r\nA=";
        // Brings the text to 32767 units before the pair: 17 from start, 4 from the key and 32746
        // of padding. The pair's first unit is then number 32768, which ends 64 KiB of two-byte
        // units, and its second unit opens the next stretch.
        start.append(32767 - start.size() - keyBeforePair.size(), u'x');
        return start + keyBeforePair + u"\U0001F600!\r\n" + std::u16string(40000, u'y') + u"\xD800";
    };
    const std::u16string before = text(u'v');
    const std::u16string after = text(u'w');
    for (const bool littleEndian : {true, false}) {
        writeBytes(path_, utf16Bytes(before, littleEndian) + "\x41");
        ProfileFile file = ProfileFile::read(path_);
        const std::string_view keys[] = {"A"};
        EXPECT_EQ(file.values("X", keys).front(), "\U0001F600!");
        const ProfileEntry entries[] = {{"K", "w"}};
        file.setValues("S", entries);
        file.write();
        // Compared with == inside EXPECT_TRUE, so that a failure does not print two files of well
        // over 100 KB.
        EXPECT_TRUE(readBytes(path_) == utf16Bytes(after, littleEndian) + "\x41") << littleEndian;
    }
}

// One save of one key. before and after are whole files, so a change to any other line fails the
// row.
struct WriteRow {
    std::string name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

class WriteTest : public ProfileFileTest, public testing::WithParamInterface<WriteRow> {};

TEST_P(WriteTest, ChangesOnlyThatKey)
{
    const WriteRow& row = GetParam();
    writeBytes(path_, row.before);
    writeValue(path_, row.section, row.key, row.value);
    EXPECT_EQ(readBytes(path_), row.after);
    // Reading back proves that the quote marks added on writing come off again, so the caller gets
    // exactly the value that was saved.
    EXPECT_EQ(readValue(path_, row.section, row.key, "<default>"), row.value);
}

// Changes the first occurrence only. A text that is not found is reported, since the unchanged
// copy would otherwise describe a save that did nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A replaced line is written anew as key, equals sign and value, in the caller's spelling and
// without the old blanks. A new Margin goes into the first Settings section even though the second
// one has that key, because reads look only at the first. A value with outer blanks or its own
// quote marks gets one more pair, the pair that reading takes off: "14" with its marks is stored
// with two on either side.
INSTANTIATE_TEST_SUITE_P(
    WindowsFile, WriteTest,
    testing::Values(WriteRow{"ReplacesLineInCallersSpelling", WindowsFile, "Settings", "FONTSIZE", "14",
                             replaced(WindowsFile, "FontSize\t=\t12  \r\n", "FONTSIZE=14\r\n")},
                    WriteRow{"ReplacesQuotedDoubleByteValue", WindowsFile, "settings", "FontName", "Arial",
                             replaced(WindowsFile, "fontname = \"" + MsGothicCp932 + "\"", "FontName=Arial")},
                    WriteRow{"FillsEmptyValue", WindowsFile, "Settings", "BGColor", "clWhite",
                             replaced(WindowsFile, "BGColor=\r\n", "BGColor=clWhite\r\n")},
                    WriteRow{"ReplacesFirstOfTwoKeys", WindowsFile, "Settings", "WordWrap", "300",
                             replaced(WindowsFile, "WordWrap=140\r\n", "WordWrap=300\r\n")},
                    WriteRow{"InsertsAfterLastKeyOfFirstSectionOfName", WindowsFile, "Settings", "Margin",
                             "8", replaced(WindowsFile, "wordwrap=555\r\n", "wordwrap=555\r\nMargin=8\r\n")},
                    WriteRow{"InsertsRightAfterHeaderOfEmptySection", WindowsFile, "EMPTY", "A", "1",
                             replaced(WindowsFile, "[Empty]\r\n", "[Empty]\r\nA=1\r\n")},
                    WriteRow{"AppendsNewSection", WindowsFile, "New", "A", MsGothicCp932,
                             WindowsFile + "\r\n[New]\r\nA=" + MsGothicCp932 + "\r\n"},
                    WriteRow{"QuotesValueWithOuterBlanks", WindowsFile, "Settings", "FontSize", " 14 ",
                             replaced(WindowsFile, "FontSize\t=\t12  \r\n", "FontSize=\" 14 \"\r\n")},
                    WriteRow{"QuotesValueInQuotes", WindowsFile, "Settings", "FontSize", "\"14\"",
                             replaced(WindowsFile, "FontSize\t=\t12  \r\n", "FontSize=\"\"14\"\"\r\n")}),
    RowName);

// New lines take the style of the file's first line end, or CR LF when it has none. A last line
// without an end gets one before something is added after it, and a lone CR is completed rather
// than followed by another CR LF; replacing that last line adds none. A new section is set off by
// one blank line, unless the file is empty or already ends with one.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, WriteTest,
    testing::Values(
        WriteRow{"LfFileStaysLf", "[S]\nA=1\n\n[T]\nB=2\n", "S", "C", "3", "[S]\nA=1\nC=3\n\n[T]\nB=2\n"},
        WriteRow{"LfFileGetsLfSection", "[S]\nA=1\n", "T", "B", "2", "[S]\nA=1\n\n[T]\nB=2\n"},
        WriteRow{"StyleOfFirstLineEndCounts", "[S]\nA=1\r\n", "S", "B", "2", "[S]\nA=1\r\nB=2\n"},
        WriteRow{"LineEndBeforeInsertAtEnd", "[S]\r\nA=1", "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
        WriteRow{"LineEndBeforeAppendedSection", "[S]\r\nA=1", "T", "B", "2",
                 "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n"},
        WriteRow{"LoneCrAtEndCompleted", "[S]\r\nA=1\r", "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
        WriteRow{"ReplacedLastLineKeepsNoLineEnd", "[S]\nA=1", "S", "A", "22", "[S]\nA=22"},
        WriteRow{"NoLineEndAnywhereMeansCrLf", "; note", "S", "A", "1", "; note\r\n\r\n[S]\r\nA=1\r\n"},
        WriteRow{"EmptyFile", "", "S", "A", "1", "[S]\r\nA=1\r\n"},
        WriteRow{"InsertBeforeTrailingBlankLines", "[S]\nA=1\n\n\n", "S", "B", "2", "[S]\nA=1\nB=2\n\n\n"},
        WriteRow{"NoBlankLineAddedAfterBlankLine", "[S]\nA=1\n\n", "T", "B", "2", "[S]\nA=1\n\n[T]\nB=2\n"},
        WriteRow{"EmptyValue", "[S]\nA=1\n", "S", "A", "", "[S]\nA=\n"}),
    RowName);

// One save that must fail, because of what is at the path or because of characters in the section,
// key or value.
struct FailureRow {
    std::string name;
    std::function<std::string(const fs::path& dir)> prepare; // gives the path to write
    std::string section;
    std::string key;
    std::string value;
};

class WriteFailureTest : public ProfileFileTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(WriteFailureTest, RaisesAndLeavesEverythingAsItWas)
{
    const FailureRow& row = GetParam();
    const std::string old = "; kept\r\n[S]\r\nA=1\r\n";
    writeBytes(path_, old);
    // Runs after the old file is written, since some rows change that file or what is beside it.
    const std::string path = row.prepare(dir_);
    // Listed after prepare, so the folder, pipe or link it makes counts as there before the save,
    // and only what the save itself adds or removes shows up.
    const std::set<std::string> entries = folderEntries();
    try {
        writeValue(path, row.section, row.key, row.value);
        // Reached only when the save succeeds. An exception of another type is not caught here and
        // fails the test as well.
        ADD_FAILURE() << "no exception";
    } catch (const SettingsWriteError& error) {
        EXPECT_EQ(error.path(), path);
    }
    EXPECT_EQ(folderEntries(), entries);
    EXPECT_EQ(readBytes(path_), old);
}

// Gives the same path as path_ and changes nothing, so in the rows that use it directly the
// section, key or value alone must cause the failure.
std::string existingFile(const fs::path& dir)
{
    return (dir / "dovrik.ini").string();
}

INSTANTIATE_TEST_SUITE_P(
    ProfileFile, WriteFailureTest,
    testing::Values(FailureRow{"FolderAtPath",
                               [](const fs::path& dir) {
                                   // Reading a folder gives no keys and no error, so this save
                                   // fails only once it comes to write.
                                   fs::create_directory(dir / "folder.ini");
                                   return (dir / "folder.ini").string();
                               },
                               "S", "A", "1"},
                    FailureRow{"MissingParentFolder",
                               [](const fs::path& dir) { return (dir / "gone" / "d.ini").string(); }, "S",
                               "A", "1"},
                    FailureRow{"PipeAtPath",
                               [](const fs::path& dir) {
                                   // As with a folder, the read passes and the write must refuse.
                                   // The check of the folder's entries shows only that the name is
                                   // still there.
                                   const fs::path pipe = dir / "pipe.ini";
                                   ::mkfifo(pipe.c_str(), 0600);
                                   return pipe.string();
                               },
                               "S", "A", "1"},
                    FailureRow{"LinkLoop",
                               [](const fs::path& dir) {
                                   // The target is relative to the link's own folder, so the link
                                   // points to itself and can never be resolved.
                                   fs::create_symlink("loop.ini", dir / "loop.ini");
                                   return (dir / "loop.ini").string();
                               },
                               "S", "A", "1"},
                    FailureRow{"ReadOnlyFile",
                               [](const fs::path& dir) {
                                   // Renaming a new file over an old one needs write permission on
                                   // the folder, not on the file, so a save that replaces the file
                                   // has to respect this mode by itself.
                                   fs::permissions(dir / "dovrik.ini", fs::perms::owner_read);
                                   return existingFile(dir);
                               },
                               "S", "A", "2"},
                    FailureRow{"LfInValue", existingFile, "S", "A", "1\n[Evil]"},
                    FailureRow{"CrInValue", existingFile, "S", "A", "1\rB=2"},
                    FailureRow{"LfInKey", existingFile, "S", "A\nB", "1"},
                    FailureRow{"EqualsInKey", existingFile, "S", "A=B", "1"},
                    FailureRow{"BracketInKey", existingFile, "S", "[A", "1"},
                    FailureRow{"CommentKey", existingFile, "S", ";A", "1"},
                    FailureRow{"EmptyKey", existingFile, "S", "", "1"},
                    FailureRow{"BlankAroundKey", existingFile, "S", " A", "1"},
                    FailureRow{"LfInSection", existingFile, "S\nA=2", "A", "1"},
                    FailureRow{"BracketInSection", existingFile, "S]x", "A", "1"}),
    RowName);

TEST_F(ProfileFileTest, FullDiskLeavesOldFileAndNoTemporary)
{
    const std::string old = "[S]\r\nA=1\r\n";
    writeBytes(path_, old);
    {
        // The value of 100000 bytes cannot fit within 4096, so the write fails partway. The block
        // keeps the limit to this one save, and the checks below run after it.
        FileSizeLimit limit(4096);
        EXPECT_THROW(writeValue(path_, "S", "A", std::string(100000, 'x')), SettingsWriteError);
    }
    EXPECT_EQ(readBytes(path_), old);
    EXPECT_EQ(folderEntries(), std::set<std::string>{"dovrik.ini"});
}

TEST_F(ProfileFileTest, KilledWriterLeavesOldOrNewFileWhole)
{
    // The two values have the same length, so both files have the same size and layout and only a
    // comparison of the bytes can tell old, new and a mixture apart. The length also gives the
    // kill a long write to fall into.
    const std::string oldValue(300000, 'a');
    const std::string newValue(300000, 'b');
    // A line in another section, which is part of both reference files and so must survive each
    // kill too.
    writeValue(path_, "Other", "Keep", "1");
    writeValue(path_, "S", "Big", newValue);
    const std::string newFile = readBytes(path_);
    // Saved second, so that the first round starts from the old file and finding the new one means
    // that the child completed a save.
    writeValue(path_, "S", "Big", oldValue);
    const std::string oldFile = readBytes(path_);

    // The fixed seed gives the same delays on each run, though where a kill lands still depends on
    // the machine's speed.
    std::mt19937 random(12345);
    // Both ends are included, so a kill comes between 0 and 20 milliseconds after the delay
    // starts.
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int sawNew = 0;
    // A round starts from whatever the one before left, which is one of the two whole files. The
    // child saves the new value for an even n and the old one for an odd n.
    for (int round = 0; round < 30; ++round) {
        // Killed at a random time after its first write, so that the kills fall among the writes.
        ASSERT_TRUE(
            killSavingChild([&](int n) { writeValue(path_, "S", "Big", n % 2 == 0 ? newValue : oldValue); },
                            1, std::chrono::microseconds(delayMicroseconds(random))))
            << "round " << round;
        // The raw bytes are compared, because reading the key would cut the long value and miss
        // damage further on.
        const std::string now = readBytes(path_);
        // Only the size is printed on failure: a short file shows up at once, without 300000
        // letters in the log.
        ASSERT_TRUE(now == oldFile || now == newFile) << "round " << round << ": " << now.size() << " bytes";
        sawNew += now == newFile ? 1 : 0;
    }
    // Guards the test itself: the kills must fall after some writes, not only before the first.
    EXPECT_GT(sawNew, 0);
}

} // namespace
