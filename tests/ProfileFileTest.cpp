#include "settings/ProfileFile.h"
#include "FileSizeLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

template <typename Row> std::string RowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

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

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class ProfileFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "profile-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "dovrik.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
    std::string path_;
};

struct ReadRow {
    std::string name;
    std::string section;
    std::string key;
    std::string expected;
};

class ReadWindowsFileTest : public ProfileFileTest, public testing::WithParamInterface<ReadRow> {};

TEST_P(ReadWindowsFileTest, ReadsWithCrLfAndWithLf)
{
    const ReadRow& row = GetParam();
    WriteBytes(path_, WindowsFile);
    EXPECT_EQ(ReadProfileString(path_, row.section, row.key, "<default>"), row.expected);

    std::string lfOnly = WindowsFile;
    for (std::size_t at = lfOnly.find("\r\n"); at != std::string::npos; at = lfOnly.find("\r\n", at))
        lfOnly.erase(at, 1);
    WriteBytes(path_, lfOnly);
    EXPECT_EQ(ReadProfileString(path_, row.section, row.key, "<default>"), row.expected);
}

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
    RowName<ReadRow>);

struct ReadBytesRow {
    std::string name;
    std::string file;
    std::string expected; // of key K in section S
};

class ReadEdgeTest : public ProfileFileTest, public testing::WithParamInterface<ReadBytesRow> {};

TEST_P(ReadEdgeTest, Reads)
{
    WriteBytes(path_, GetParam().file);
    EXPECT_EQ(ReadProfileString(path_, "S", "K", "<default>"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ProfileFile, ReadEdgeTest,
                         testing::Values(ReadBytesRow{"NoFinalLineEnd", "[S]\r\nK=v", "v"},
                                         ReadBytesRow{"LoneCrAtEnd", "[S]\r\nK=v\r", "v"},
                                         ReadBytesRow{"TabsAndIndent", "\t[S]\n \tK \t= \t v w \t\n", "v w"},
                                         ReadBytesRow{"QuotesKeepInnerBlanks", "[S]\nK=\" v \"\n", " v "},
                                         ReadBytesRow{"EmptyQuotes", "[S]\nK=\"\"\n", ""},
                                         ReadBytesRow{"QuoteAtOneEndOnly", "[S]\nK=\"v\n", "\"v"},
                                         ReadBytesRow{"LoneQuote", "[S]\nK=\"\n", "\""},
                                         ReadBytesRow{"SecondEqualsBelongsToValue", "[S]\nK==v=\n", "=v="},
                                         ReadBytesRow{"EmptyFile", "", "<default>"},
                                         ReadBytesRow{"KeyBeforeAnySection", "K=v\n[S]\n", "<default>"}),
                         RowName<ReadBytesRow>);

TEST_F(ProfileFileTest, LongValueIsCut)
{
    std::string value(3000, 'x');
    value[MaxProfileValueBytes - 1] = 'y';
    WriteBytes(path_, "[S]\r\nLong=" + value + "\r\nFit=" + value.substr(0, MaxProfileValueBytes) + "\r\n");
    EXPECT_EQ(ReadProfileString(path_, "S", "Long", ""), value.substr(0, MaxProfileValueBytes));
    EXPECT_EQ(ReadProfileString(path_, "S", "Fit", ""), value.substr(0, MaxProfileValueBytes));
}

TEST_F(ProfileFileTest, NoFileGivesDefault)
{
    EXPECT_EQ(ReadProfileString(path_, "S", "K", "d"), "d");
    fs::create_directory(path_);
    EXPECT_EQ(ReadProfileString(path_, "S", "K", "d"), "d");
    EXPECT_EQ(ReadProfileString((dir_ / "missing" / "a.ini").string(), "S", "K", "d"), "d");
}

TEST_F(ProfileFileTest, PipeAtPathGivesDefaultWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    EXPECT_EQ(ReadProfileString(path_, "S", "K", "d"), "d");
}

TEST_F(ProfileFileTest, NewFileHoldsExactlyTheKeysInCrLfLines)
{
    const std::pair<std::string, std::string> keys[] = {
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
    std::string expected = "[Settings]\r\n";
    for (const auto& [key, value] : keys) {
        WriteProfileString(path_, "Settings", key, value);
        expected += key + "=" + value + "\r\n";
    }
    FlushProfile(path_);
    EXPECT_EQ(ReadBytes(path_), expected);
    for (const auto& [key, value] : keys)
        EXPECT_EQ(ReadProfileString(path_, "Settings", key, ""), value) << key;

    // A second save of the same values leaves the file as it was.
    for (const auto& [key, value] : keys)
        WriteProfileString(path_, "Settings", key, value);
    EXPECT_EQ(ReadBytes(path_), expected);
    EXPECT_EQ(Entries(), std::set<std::string>{"dovrik.ini"});
}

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
    WriteBytes(path_, row.before);
    WriteProfileString(path_, row.section, row.key, row.value);
    EXPECT_EQ(ReadBytes(path_), row.after);
    EXPECT_EQ(ReadProfileString(path_, row.section, row.key, "<default>"), row.value);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    WindowsFile, WriteTest,
    testing::Values(WriteRow{"ReplacesLineInCallersSpelling", WindowsFile, "Settings", "FONTSIZE", "14",
                             Replaced(WindowsFile, "FontSize\t=\t12  \r\n", "FONTSIZE=14\r\n")},
                    WriteRow{"ReplacesQuotedDoubleByteValue", WindowsFile, "settings", "FontName", "Arial",
                             Replaced(WindowsFile, "fontname = \"" + MsGothicCp932 + "\"", "FontName=Arial")},
                    WriteRow{"FillsEmptyValue", WindowsFile, "Settings", "BGColor", "clWhite",
                             Replaced(WindowsFile, "BGColor=\r\n", "BGColor=clWhite\r\n")},
                    WriteRow{"ReplacesFirstOfTwoKeys", WindowsFile, "Settings", "WordWrap", "300",
                             Replaced(WindowsFile, "WordWrap=140\r\n", "WordWrap=300\r\n")},
                    WriteRow{"InsertsAfterLastKeyOfFirstSectionOfName", WindowsFile, "Settings", "Margin",
                             "8", Replaced(WindowsFile, "wordwrap=555\r\n", "wordwrap=555\r\nMargin=8\r\n")},
                    WriteRow{"InsertsRightAfterHeaderOfEmptySection", WindowsFile, "EMPTY", "A", "1",
                             Replaced(WindowsFile, "[Empty]\r\n", "[Empty]\r\nA=1\r\n")},
                    WriteRow{"AppendsNewSection", WindowsFile, "New", "A", MsGothicCp932,
                             WindowsFile + "\r\n[New]\r\nA=" + MsGothicCp932 + "\r\n"},
                    WriteRow{"QuotesValueWithOuterBlanks", WindowsFile, "Settings", "FontSize", " 14 ",
                             Replaced(WindowsFile, "FontSize\t=\t12  \r\n", "FontSize=\" 14 \"\r\n")},
                    WriteRow{"QuotesValueInQuotes", WindowsFile, "Settings", "FontSize", "\"14\"",
                             Replaced(WindowsFile, "FontSize\t=\t12  \r\n", "FontSize=\"\"14\"\"\r\n")}),
    RowName<WriteRow>);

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
    RowName<WriteRow>);

TEST_F(ProfileFileTest, ModeOfNewFileFollowsUmaskAndExistingModeStays)
{
    const mode_t saved = ::umask(027);
    WriteProfileString(path_, "S", "A", "1");
    ::umask(saved);
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    ASSERT_EQ(::chmod(path_.c_str(), 0604), 0);
    WriteProfileString(path_, "S", "A", "2");
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

TEST_F(ProfileFileTest, WritesThroughSymbolicLink)
{
    fs::create_directory(dir_ / "real");
    WriteBytes(dir_ / "real" / "target.ini", "[S]\nA=1\n");
    fs::create_symlink("real/target.ini", path_);
    WriteProfileString(path_, "S", "B", "2");
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(ReadBytes(dir_ / "real" / "target.ini"), "[S]\nA=1\nB=2\n");

    const std::string dangling = (dir_ / "dangling.ini").string();
    fs::create_symlink("real/made.ini", dangling);
    WriteProfileString(dangling, "S", "A", "1");
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadBytes(dir_ / "real" / "made.ini"), "[S]\r\nA=1\r\n");
}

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
    WriteBytes(path_, old);
    const std::string path = row.prepare(dir_);
    const std::set<std::string> entries = Entries();
    try {
        WriteProfileString(path, row.section, row.key, row.value);
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(std::string(error.what()), path + " に書き込めません");
    }
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(ReadBytes(path_), old);
}

std::string ExistingFile(const fs::path& dir)
{
    return (dir / "dovrik.ini").string();
}

INSTANTIATE_TEST_SUITE_P(ProfileFile, WriteFailureTest,
                         testing::Values(FailureRow{"FolderAtPath",
                                                    [](const fs::path& dir) {
                                                        fs::create_directory(dir / "folder.ini");
                                                        return (dir / "folder.ini").string();
                                                    },
                                                    "S", "A", "1"},
                                         FailureRow{"MissingParentFolder",
                                                    [](const fs::path& dir) {
                                                        return (dir / "gone" / "d.ini").string();
                                                    },
                                                    "S", "A", "1"},
                                         FailureRow{"PipeAtPath",
                                                    [](const fs::path& dir) {
                                                        const fs::path pipe = dir / "pipe.ini";
                                                        ::mkfifo(pipe.c_str(), 0600);
                                                        return pipe.string();
                                                    },
                                                    "S", "A", "1"},
                                         FailureRow{"LinkLoop",
                                                    [](const fs::path& dir) {
                                                        fs::create_symlink("loop.ini", dir / "loop.ini");
                                                        return (dir / "loop.ini").string();
                                                    },
                                                    "S", "A", "1"},
                                         FailureRow{"LfInValue", ExistingFile, "S", "A", "1\n[Evil]"},
                                         FailureRow{"CrInValue", ExistingFile, "S", "A", "1\rB=2"},
                                         FailureRow{"LfInKey", ExistingFile, "S", "A\nB", "1"},
                                         FailureRow{"EqualsInKey", ExistingFile, "S", "A=B", "1"},
                                         FailureRow{"BracketInKey", ExistingFile, "S", "[A", "1"},
                                         FailureRow{"CommentKey", ExistingFile, "S", ";A", "1"},
                                         FailureRow{"EmptyKey", ExistingFile, "S", "", "1"},
                                         FailureRow{"BlankAroundKey", ExistingFile, "S", " A", "1"},
                                         FailureRow{"LfInSection", ExistingFile, "S\nA=2", "A", "1"},
                                         FailureRow{"BracketInSection", ExistingFile, "S]x", "A", "1"}),
                         RowName<FailureRow>);

TEST_F(ProfileFileTest, FullDiskLeavesOldFileAndNoTemporary)
{
    const std::string old = "[S]\r\nA=1\r\n";
    WriteBytes(path_, old);
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(WriteProfileString(path_, "S", "A", std::string(100000, 'x')), EIniFileException);
    }
    EXPECT_EQ(ReadBytes(path_), old);
    EXPECT_EQ(Entries(), std::set<std::string>{"dovrik.ini"});
}

TEST_F(ProfileFileTest, KilledWriterLeavesOldOrNewFileWhole)
{
    const std::string oldValue(300000, 'a');
    const std::string newValue(300000, 'b');
    WriteProfileString(path_, "Other", "Keep", "1");
    WriteProfileString(path_, "S", "Big", newValue);
    const std::string newFile = ReadBytes(path_);
    WriteProfileString(path_, "S", "Big", oldValue);
    const std::string oldFile = ReadBytes(path_);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int sawNew = 0;
    for (int round = 0; round < 30; ++round) {
        // The child reports its first finished write through a pipe, so that the kills fall among
        // the writes however slowly the child runs (under valgrind, say).
        int writes[2];
        ASSERT_EQ(::pipe(writes), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(writes[0]);
            try {
                for (int n = 0;; ++n) {
                    WriteProfileString(path_, "S", "Big", n % 2 == 0 ? newValue : oldValue);
                    if (n == 0 && ::write(writes[1], "w", 1) != 1)
                        ::_exit(1);
                }
            } catch (...) {
                ::_exit(1);
            }
        }
        ::close(writes[1]);
        char written = 0;
        ASSERT_EQ(::read(writes[0], &written, 1), 1) << "the writer failed in round " << round;
        ::close(writes[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed in round " << round;
        const std::string now = ReadBytes(path_);
        ASSERT_TRUE(now == oldFile || now == newFile) << "round " << round << ": " << now.size() << " bytes";
        sawNew += now == newFile ? 1 : 0;
    }
    // Guards the test itself: the kills must fall after some writes, not only before the first.
    EXPECT_GT(sawNew, 0);
}

} // namespace
