/*
 * Checks where a program keeps its settings file and how that file first comes into being. The
 * tests fill a SettingsEnvironment by hand, so the path choices rest on values set here, while
 * temporary folders supply the real permissions and files. One group asks chooseSettingsPath,
 * configHome and seedPaths for paths; the other hands a target and an ordered list of seeds to
 * prepareSettingsFile and looks at what lies on disk afterwards. The table-driven cases cover the
 * handling of absolute, relative and empty folder names.
 */
#include "SettingsLocation.h"

#include "AsNobody.h"
#include "TableRows.h"
#include "TempFolderTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace dovrik;
namespace fs = std::filesystem;

namespace {

// A file written on Windows: a code page 932 face name, CR LF line ends, a section of its own.
const std::string foreignFile = "[Settings]\r\nFontName=\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\r\n"
                                "WordWrap=300\r\n\r\n[Other]\r\nKey=Value\r\n";

class SettingsLocationTest : public TempFolderTest {
protected:
    // Neither the program file nor the home folder is created, so tests using this also show that
    // the choice needs neither to exist. Fields not set here keep their defaults until a test
    // fills them.
    SettingsEnvironment environmentWithProgramIn(const fs::path& folder) const
    {
        SettingsEnvironment environment;
        environment.executablePath = (folder / "dovrik").string();
        environment.home = (dir_ / "home").string();
        return environment;
    }
};

TEST_F(SettingsLocationTest, AProgramThatCanWriteBesideItselfKeepsItsFileThereAndLeavesNoTrace)
{
    const SettingsEnvironment environment = environmentWithProgramIn(dir_);
    EXPECT_EQ(chooseSettingsPath(environment), (dir_ / "dovrik.ini").string());
    // Finding out whether the folder is writable must not leave a probe file or an empty settings
    // file behind.
    EXPECT_EQ(folderEntries(), std::set<std::string>{});
}

// Root may write /usr/bin, and a user their own ~/.local/bin: only the install's mark tells an
// installed copy from a build tree or a portable copy.
TEST_F(SettingsLocationTest, AnInstalledCopyNeverWritesBesideItselfThoughItCould)
{
    fs::create_directories(dir_ / "prefix/bin");
    fs::create_directories(dir_ / "prefix/share/dovrik");
    writeBytes(dir_ / "prefix/share/dovrik/installed", "mark");
    SettingsEnvironment environment = environmentWithProgramIn(dir_ / "prefix/bin");
    environment.installMark = (dir_ / "prefix/share/dovrik/installed").string();
    EXPECT_EQ(chooseSettingsPath(environment), environment.home + "/.config/dovrik/dovrik.ini");
    EXPECT_TRUE(fs::is_empty(dir_ / "prefix/bin"));

    // The same programs copied elsewhere, where no mark lies, are a portable copy again.
    environment.installMark = (dir_ / "share/dovrik/installed").string();
    // The folder is the same as before and still writable; only the mark's path changed, so the
    // mark alone flips the answer.
    EXPECT_EQ(chooseSettingsPath(environment), (dir_ / "prefix/bin/dovrik.ini").string());
}

TEST_F(SettingsLocationTest, AProgramThatCannotWriteBesideItselfUsesTheConfigurationFolder)
{
    // /proc refuses new files to root too, as a read-only mount does.
    SettingsEnvironment environment = environmentWithProgramIn("/proc");
    environment.xdgConfigHome = (dir_ / "config").string();
    EXPECT_EQ(chooseSettingsPath(environment), (dir_ / "config/dovrik/dovrik.ini").string());
}

TEST_F(SettingsLocationTest, AFolderTheUserMayNotWriteCountsAsUnwritable)
{
    fs::create_directory(dir_ / "bin");
    // Another user needs search permission on the parent to reach bin at all. Without it the
    // refusal would come from dir_, and the permissions of bin would go untested.
    fs::permissions(dir_, fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(dir_ / "bin", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const SettingsEnvironment environment = environmentWithProgramIn(dir_ / "bin");
    // The comparison made as the other user comes back as an exit code, 0 for a match.
    EXPECT_EQ(exitCodeAsNobody([&] {
                  const std::string expected = environment.home + "/.config/dovrik/dovrik.ini";
                  return chooseSettingsPath(environment) == expected ? 0 : 1;
              }),
              0);
    // The same environment gives the other answer for the folder's owner, so the result depends on
    // who runs the program.
    EXPECT_EQ(chooseSettingsPath(environment), (dir_ / "bin/dovrik.ini").string());
}

struct ConfigHomeCase {
    const char* name;
    const char* xdgConfigHome;
    const char* expected;
};

class ConfigHomeTest : public testing::TestWithParam<ConfigHomeCase> {};

TEST_P(ConfigHomeTest, TakesAnAbsoluteXdgConfigHomeAndOtherwiseDotConfig)
{
    SettingsEnvironment environment;
    environment.home = "/home/u";
    environment.xdgConfigHome = GetParam().xdgConfigHome;
    EXPECT_EQ(configHome(environment), GetParam().expected);
}

// A relative value is ignored rather than resolved against the current folder: "conf" gives
// /home/u/.config, just as an empty value does.
const ConfigHomeCase configHomes[] = {
    {"Unset", "", "/home/u/.config"},
    {"Absolute", "/srv/conf", "/srv/conf"},
    {"Relative", "conf", "/home/u/.config"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ConfigHomeTest, testing::ValuesIn(configHomes), RowName);

struct SeedCase {
    const char* name;
    const char* xdgConfigDirs;
    std::vector<std::string> expected;
};

class SeedPathsTest : public testing::TestWithParam<SeedCase> {};

TEST_P(SeedPathsTest, ListsTheFileBesideTheProgramThenEachAbsoluteSystemFolder)
{
    SettingsEnvironment environment;
    environment.executablePath = "/usr/bin/dovrik";
    environment.xdgConfigDirs = GetParam().xdgConfigDirs;
    EXPECT_EQ(seedPaths(environment), GetParam().expected);
}

// Order matters, since the vectors are compared element by element. "rel::/a:" splits at the
// colons into "rel", "", "/a" and "", of which only "/a" is absolute and yields a path. An empty
// list falls back to /etc/xdg.
const SeedCase seedCases[] = {
    {"Unset", "", {"/usr/bin/dovrik.ini", "/etc/xdg/dovrik/dovrik.ini"}},
    {"Several", "/a:/b/c", {"/usr/bin/dovrik.ini", "/a/dovrik/dovrik.ini", "/b/c/dovrik/dovrik.ini"}},
    {"RelativeAndEmptySkipped", "rel::/a:", {"/usr/bin/dovrik.ini", "/a/dovrik/dovrik.ini"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SeedPathsTest, testing::ValuesIn(seedCases), RowName);

TEST_F(SettingsLocationTest, AFirstFileIsAByteForByteCopyOfTheFirstReadableSeed)
{
    fs::create_directory(dir_ / "unreadable-seed"); // a folder where the first seed should be
    fs::create_directories(dir_ / "xdg/dovrik");
    writeBytes(dir_ / "xdg/dovrik/dovrik.ini", foreignFile);
    writeBytes(dir_ / "later.ini", "[Settings]\r\nWordWrap=1\r\n");
    const fs::path target = dir_ / "home/.config/dovrik/dovrik.ini";

    // The first two seeds cannot be read and must be passed over without ending the search. The
    // last one is readable but has other contents, so taking it instead of the third would show in
    // the comparison.
    prepareSettingsFile(target, {(dir_ / "missing.ini").string(), (dir_ / "unreadable-seed").string(),
                                 (dir_ / "xdg/dovrik/dovrik.ini").string(), (dir_ / "later.ini").string()});

    EXPECT_EQ(readBytes(target), foreignFile);
    struct stat status {};
    ASSERT_EQ(::stat((dir_ / "home/.config/dovrik").c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: the new folder is open to its
    // owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(SettingsLocationTest, WithoutASeedOnlyTheFoldersAreMade)
{
    const fs::path target = dir_ / "config/dovrik/dovrik.ini";
    prepareSettingsFile(target, {(dir_ / "missing.ini").string()});
    EXPECT_TRUE(fs::is_directory(dir_ / "config/dovrik"));
    // With nothing to copy, no empty file may stand in for the settings.
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(SettingsLocationTest, AnExistingFileIsNeverReplaced)
{
    writeBytes(dir_ / "seed.ini", foreignFile);
    writeBytes(dir_ / "dovrik.ini", "mine");
    prepareSettingsFile(dir_ / "dovrik.ini", {(dir_ / "seed.ini").string()});
    EXPECT_EQ(readBytes(dir_ / "dovrik.ini"), "mine");
}

TEST_F(SettingsLocationTest, AFileInTheFolderPlaceLeavesEverythingAsItWas)
{
    writeBytes(dir_ / "seed.ini", foreignFile);
    writeBytes(dir_ / "config", "not a folder");
    // The parent folders cannot be made because "config" is a regular file. The call has to return
    // normally, as an escaping exception would fail the test.
    prepareSettingsFile(dir_ / "config/dovrik/dovrik.ini", {(dir_ / "seed.ini").string()});
    EXPECT_EQ(readBytes(dir_ / "config"), "not a folder");
}

} // namespace
