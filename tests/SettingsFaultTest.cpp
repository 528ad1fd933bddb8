#include "SettingsFaults.h"
#include "TempSettingsFileTest.h"

#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SettingsFaultTest : public TempSettingsFileTest {
protected:
    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    }
};

class SaveFailsAtKey : public SettingsFaultTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(SaveFailsAtKey, KeepsTheKeysBeforeAndTheOldValuesAfter)
{
    const std::size_t failing = GetParam();
    const std::string old = ShortFile();
    WriteFile(old);
    RenderSettings settings;
    RenderSettingsHolders holders(settings);
    HoldLongValues(holders);
    const std::string saved = SettingsText(holders, 96);
    const std::string before = FileAfter(old, saved, failing);

    try {
        const FileSizeLimit limit(before.size());
        SaveSettings(holders, path_, 96);
        FAIL() << "the save went through";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(std::string(error.what()), path_ + " に書き込めません");
    }
    EXPECT_EQ(ReadFile(), before);
    EXPECT_EQ(Entries(), std::set<std::string>{"dovrik.ini"});

    // The next save, with room again, completes the file.
    SaveSettings(holders, path_, 96);
    EXPECT_EQ(ReadFile(), FileAfter(old, saved, SettingKeys.size()));
}

INSTANTIATE_TEST_SUITE_P(EveryKey, SaveFailsAtKey, testing::Range<std::size_t>(0, 12),
                         [](const auto& info) { return std::string(SettingKeys[info.param].Key); });

// Two complete files that differ at every key, and every file that a save from one to the other
// can leave: the first k keys of the new one over the old one.
std::set<std::string> FilesBetween(const std::string& a, const std::string& b)
{
    std::set<std::string> files;
    for (std::size_t written = 0; written <= SettingKeys.size(); ++written) {
        files.insert(FileAfter(a, b, written));
        files.insert(FileAfter(b, a, written));
    }
    return files;
}

TEST_F(SettingsFaultTest, KilledSaveLeavesEveryKeyOldOrNewAndTheFileReadable)
{
    RenderSettings shortSettings;
    RenderSettingsHolders shortHolders(shortSettings);
    WriteFile(ShortFile());
    ReadSettings(shortHolders, path_, 96);
    RenderSettings longSettings;
    RenderSettingsHolders longHolders(longSettings);
    HoldLongValues(longHolders);
    SaveSettings(shortHolders, path_, 96);
    const std::string shortFile = ReadFile();
    const std::string longFile = FileAfter(shortFile, SettingsText(longHolders, 96), SettingKeys.size());
    const std::set<std::string> allowed = FilesBetween(shortFile, longFile);

    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayMicroseconds(0, 5000);
    int sawMidSave = 0;
    for (int round = 0; round < 30; ++round) {
        // The child reports every finished pair of saves through a pipe, so that the kill falls after
        // whole saves however slowly the child runs (under valgrind, say).
        int saves[2];
        ASSERT_EQ(::pipe(saves), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saves[0]);
            try {
                for (;;) {
                    SaveSettings(longHolders, path_, 96);
                    SaveSettings(shortHolders, path_, 96);
                    if (::write(saves[1], "s", 1) != 1)
                        ::_exit(1);
                }
            } catch (...) {
                ::_exit(1);
            }
        }
        ::close(saves[1]);
        char done = 0;
        ASSERT_EQ(::read(saves[0], &done, 1), 1) << "the saving child failed in round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::close(saves[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child failed in round " << round;

        const std::string now = ReadFile();
        ASSERT_EQ(allowed.count(now), 1u) << "round " << round << ":\n" << now;
        RenderSettings reread;
        RenderSettingsHolders rereadHolders(reread);
        ASSERT_NO_THROW(ReadSettings(rereadHolders, path_, 96)) << "round " << round;
        // A killed write may leave its temporary file beside the settings file; only the settings
        // file itself is read, and the next save goes through all the same.
        sawMidSave += now != shortFile && now != longFile ? 1 : 0;
    }
    // Guards the test itself: some kills must fall between two keys of one save.
    EXPECT_GT(sawMidSave, 0);
}

} // namespace
