#include "AsNobody.h"
#include "SavingChild.h"
#include "SettingsFaults.h"
#include "TempSettingsFileTest.h"

#include "ProfileFile.h"
#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dovrik;

namespace fs = std::filesystem;

namespace {

class SettingsFaultTest : public TempSettingsFileTest {
protected:
    // The short file as a save of its own values writes it, which is in place when a test starts, and
    // the file that a save of the long values makes of it.
    void SetUp() override
    {
        TempSettingsFileTest::SetUp();
        writeFile(shortFile());
        ASSERT_TRUE(readSettings(shortSettings_, path_, 96).empty());
        saveSettings(shortSettings_, path_, 96);
        shortFile_ = readFile();
        setLongValues(longSettings_);
        longFile_ = settingsText(longSettings_, 96);
    }

    RenderSettings shortSettings_;
    RenderSettings longSettings_;
    std::string shortFile_;
    std::string longFile_;
};

// How far the new file gets before the disk is full: nowhere, as far as the old one, or to all but
// its last byte.
class FailingSave : public SettingsFaultTest, public testing::WithParamInterface<int> {};

TEST_P(FailingSave, ChangesNothingAndTheNextSaveCompletesTheFile)
{
    const std::size_t limits[] = {0, shortFile_.size(), longFile_.size() - 1};
    try {
        const FileSizeLimit limit(limits[GetParam()]);
        saveSettings(longSettings_, path_, 96);
        FAIL() << "the save went through";
    } catch (const SettingsWriteError& error) {
        EXPECT_EQ(error.path(), path_);
    }
    EXPECT_EQ(readFile(), shortFile_);
    EXPECT_EQ(folderEntries(), std::set<std::string>{"dovrik.ini"});

    saveSettings(longSettings_, path_, 96);
    EXPECT_EQ(readFile(), longFile_);
}

std::string limitName(const testing::TestParamInfo<int>& info)
{
    const char* const names[] = {"NothingWritten", "AsLongAsTheOldFile", "AllButTheLastByte"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Limits, FailingSave, testing::Values(0, 1, 2), limitName);

TEST_F(SettingsFaultTest, ReadOnlyFileIsNotReplaced)
{
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    try {
        saveSettings(longSettings_, path_, 96);
        FAIL() << "the save went through";
    } catch (const SettingsWriteError& error) {
        EXPECT_EQ(error.path(), path_);
    }
    EXPECT_EQ(readFile(), shortFile_);
}

// A file that cannot be read loads as the start values, and a save does not replace it with a file
// that has lost its other lines.
TEST_F(SettingsFaultTest, FileThatCannotBeReadLoadsTheStartValuesAndIsNotReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    fs::permissions(dir_, fs::perms::all);
    writeFile("[Other]\r\nKeep=1\r\n" + shortFile_);
    ASSERT_EQ(::chmod(path_.c_str(), 0622), 0);
    const int code = exitCodeAsNobody([&] {
        RenderSettings settings;
        if (!loadSettings(settings, path_, 96).empty())
            return 3;
        if (!(settings.font == RenderSettings{}.font) || settings.panelWidth != RenderSettings{}.panelWidth)
            return 1;
        try {
            saveSettings(settings, path_, 96);
            return 2;
        } catch (const SettingsWriteError&) {
            return 0;
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(), "[Other]\r\nKeep=1\r\n" + shortFile_);
}

TEST_F(SettingsFaultTest, KilledSaveLeavesOneWholeSave)
{
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayMicroseconds(0, 5000);
    int sawLong = 0;
    for (int round = 0; round < 30; ++round) {
        // Killed right after the long save in odd rounds, at a random time after the short one that
        // follows it in even rounds.
        const int saves = round % 2 == 0 ? 2 : 1;
        const std::chrono::microseconds delay(saves == 2 ? delayMicroseconds(random) : 0);
        ASSERT_TRUE(killSavingChild(
            [&](int n) { saveSettings(n % 2 == 0 ? longSettings_ : shortSettings_, path_, 96); }, saves,
            delay))
            << "round " << round;

        // A killed save may leave its temporary file beside the settings file; only the settings file
        // itself is read, and the next save goes through all the same.
        const std::string now = readFile();
        ASSERT_TRUE(now == shortFile_ || now == longFile_) << "round " << round << ":\n" << now;
        sawLong += now == longFile_ ? 1 : 0;
    }
    // Guards the test itself: some kills must fall after a save of the long values.
    EXPECT_GT(sawLong, 0);
}

// Two copies of the program closing at the same time: the file is always the one save or the other,
// never colours from one and layout numbers from the other.
TEST_F(SettingsFaultTest, TwoCopiesSavingAtOnceLeaveOneWholeSave)
{
    constexpr int Saves = 150;
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            try {
                for (int n = 0; n < Saves; ++n)
                    saveSettings(i == 0 ? shortSettings_ : longSettings_, path_, 96);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
    }
    std::set<std::string> seen;
    int statuses[2] = {};
    bool finished[2] = {};
    while (!finished[0] || !finished[1]) {
        seen.insert(readFile());
        for (int i = 0; i < 2; ++i)
            finished[i] = finished[i] || ::waitpid(children[i], &statuses[i], WNOHANG) == children[i];
    }
    seen.insert(readFile());
    for (const int status : statuses)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a saving copy failed";
    for (const std::string& file : seen)
        EXPECT_TRUE(file == shortFile_ || file == longFile_) << file;
}

} // namespace
