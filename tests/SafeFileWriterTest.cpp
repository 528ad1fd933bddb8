/*
 * Checks against a real temporary folder that a write through SafeFileWriter either replaces its
 * target whole or leaves it as it was, with no extra file beside it. A typical test puts a target
 * in place, writes to it with writeWhole, then compares both the target's bytes and the folder's
 * entries. The parameterized tests take rows whose function prepares a target that must fail, and
 * run one shared body over them. The signal tests fork, so that a child dies with its writers open
 * while the parent judges what is left on disk. With DOVRIK_WITHOUT_ANONYMOUS_FILES defined, an
 * environment set up before the first test sends the same tests down the named-file path.
 */
#include "SafeFileWriter.h"

#include "AsNobody.h"
#include "FileSizeLimit.h"
#include "SystemCallFilters.h"
#include "TableRows.h"
#include "TempFolderTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dovrik;

namespace fs = std::filesystem;

namespace {

#ifdef DOVRIK_WITHOUT_ANONYMOUS_FILES
// This program runs every test once more as on a file system without anonymous temporary files, where
// the writer falls back to named ones.
class WithoutAnonymousFiles : public testing::Environment {
public:
    // A fatal failure here makes gtest run no tests at all, so they cannot pass on the anonymous
    // path while seeming to cover the named one.
    void SetUp() override { ASSERT_TRUE(denyAnonymousFiles()) << "no seccomp filter"; }
};

// Initialised before main runs, hence before RUN_ALL_TESTS looks for environments. gtest owns the
// object and deletes it, so nothing here may.
const testing::Environment* const withoutAnonymousFiles =
    testing::AddGlobalTestEnvironment(new WithoutAnonymousFiles);
#endif

// Finds out by trying: the file opened has no name, so closing it frees it and the folder's
// entries stay as they were. Any failure to open counts as no support.
bool anonymousFilesIn(const fs::path& dir)
{
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// One complete save. Whatever the constructor, write or commit throws reaches the caller, so a
// test can expect an error without knowing which step raised it.
void writeWhole(const std::string& path, const std::string& bytes,
                SpecialTarget special = SpecialTarget::Refuse)
{
    SafeFileWriter file(path, special);
    file.write(bytes);
    file.commit();
}

// Follows symbolic links. A failed call is recorded but does not stop the test, and the caller
// then gets a zeroed structure.
struct stat statOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

class SafeFileWriterTest : public TempFolderTest {
protected:
    // Puts the file to be replaced under the fixed name that the folder comparisons expect, and
    // returns its path. A second call overwrites the first file.
    fs::path existing(const std::string& bytes = "old") const
    {
        writeBytes(dir_ / "old.bmp", bytes);
        return dir_ / "old.bmp";
    }
};

TEST_F(SafeFileWriterTest, NewFileTakesTheUmaskAndAReplacedOneKeepsModeAndOwner)
{
    // The umask belongs to the whole process, so it is changed for this one write and put back
    // before anything else is created.
    const mode_t saved = ::umask(027);
    writeWhole((dir_ / "new.bmp").string(), "new");
    ::umask(saved);
    EXPECT_EQ(readBytes(dir_ / "new.bmp"), "new");
    // A plain new file asks for 0666, and 0666 & ~027 is 0640.
    EXPECT_EQ(statOf(dir_ / "new.bmp").st_mode & 07777, 0640u);

    const fs::path old = existing();
    // Under the common umask 022 a new file would get 0644, so 0604 can be told from a mode that
    // was merely made afresh.
    ASSERT_EQ(::chmod(old.c_str(), 0604), 0);
    // Giving a file away takes root. For other users the owner checks below compare their own ids.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(old.c_str(), Nobody, Nobody), 0);
    }
    const struct stat before = statOf(old);
    writeWhole(old.string(), "replaced");
    const struct stat after = statOf(old);
    EXPECT_EQ(readBytes(old), "replaced");
    // The old file still exists while its replacement is being made, so the two cannot share an
    // inode number.
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place rather than replaced";
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(folderEntries(), (std::set<std::string>{"new.bmp", "old.bmp"}));
}

TEST_F(SafeFileWriterTest, SymbolicLinksAreWrittenThrough)
{
    fs::create_directory(dir_ / "real");
    writeBytes(dir_ / "real" / "target.bmp", "old");
    // A relative link is resolved from the folder that holds it, not from the working directory,
    // so the writer has to do the same.
    fs::create_symlink("real/target.bmp", dir_ / "link.bmp");
    writeWhole((dir_ / "link.bmp").string(), "new");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.bmp"));
    EXPECT_EQ(readBytes(dir_ / "real" / "target.bmp"), "new");

    // The target does not exist yet: the write must create it where the link points, rather than
    // put a file in the link's place.
    fs::create_symlink("real/made.bmp", dir_ / "dangling.bmp");
    writeWhole((dir_ / "dangling.bmp").string(), "made");
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.bmp"));
    EXPECT_EQ(readBytes(dir_ / "real" / "made.bmp"), "made");
}

struct RefusedRow {
    std::string name;
    std::function<std::string(const fs::path& dir)> prepare; // gives the path to write
};

class RefusedTarget : public SafeFileWriterTest, public testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedTarget, IsACreationErrorNamingThePathAndChangesNothing)
{
    const std::string path = GetParam().prepare(dir_);
    // Taken after prepare has run, so that what the row itself made counts as unchanged.
    const std::set<std::string> entries = folderEntries();
    try {
        writeWhole(path, "new");
        FAIL() << "the write went through";
    } catch (const FileCreateError& error) {
        // The error names the path as the caller gave it, even where that is a link or an empty
        // string.
        EXPECT_EQ(error.path(), path);
    }
    EXPECT_EQ(folderEntries(), entries);
    // Holds for the read-only row alone, the one that makes old.bmp.
    if (fs::is_regular_file(dir_ / "old.bmp")) {
        EXPECT_EQ(readBytes(dir_ / "old.bmp"), "old");
    }
}

const RefusedRow refusedTargets[] = {
    {"MissingFolder", [](const fs::path& dir) { return (dir / "gone" / "a.bmp").string(); }},
    {"FolderAtThePath",
     [](const fs::path& dir) {
         fs::create_directory(dir / "folder.bmp");
         return (dir / "folder.bmp").string();
     }},
    // No write bit at all stops root too, as the read-only attribute does on Windows.
    {"ReadOnlyFile",
     [](const fs::path& dir) {
         writeBytes(dir / "old.bmp", "old");
         fs::permissions(dir / "old.bmp", fs::perms::owner_read | fs::perms::group_read);
         return (dir / "old.bmp").string();
     }},
    // A pipe without a reader would block the window for good.
    {"PipeWithoutReader",
     [](const fs::path& dir) {
         ::mkfifo((dir / "pipe.bmp").c_str(), 0600);
         return (dir / "pipe.bmp").string();
     }},
    {"Device", [](const fs::path&) { return std::string("/dev/null"); }},
    {"LinkLoop",
     [](const fs::path& dir) {
         // The link names itself, so following it never arrives at a file.
         fs::create_symlink("loop.bmp", dir / "loop.bmp");
         return (dir / "loop.bmp").string();
     }},
    {"EmptyName", [](const fs::path&) { return std::string(); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTarget, testing::ValuesIn(refusedTargets), RowName);

TEST_F(SafeFileWriterTest, FailedWriteLeavesTheOldFileWholeAndNoTemporary)
{
    // Made before the limit is lowered, as these 30000 bytes would themselves exceed it.
    const std::string old(30000, 'o');
    const fs::path path = existing(old);
    {
        // The limit lies below the 40502 bytes written, so the save runs out partway. Declared
        // ahead of the writer, it is destroyed after it, and the writer cleans up with the limit
        // still in place.
        const FileSizeLimit limit(20480);
        SafeFileWriter file(path.string());
        EXPECT_THROW(
            {
                file.write(std::string(40502, 'n'));
                file.commit();
            },
            WriteError);
    }
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(folderEntries(), std::set<std::string>{"old.bmp"});
}

TEST_F(SafeFileWriterTest, AbandonedWriteLeavesTheOldFileWholeAndNoTemporary)
{
    const fs::path path = existing();
    {
        // There is no commit: leaving the block destroys the writer, which has to discard what it
        // holds.
        SafeFileWriter file(path.string());
        file.write("half of a new image");
    }
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(folderEntries(), std::set<std::string>{"old.bmp"});
}

struct SignalRow {
    const char* name;
    int signal;
    int writers = 1; // open at once, from several threads when more than one
};

class EndedBySignal : public SafeFileWriterTest, public testing::WithParamInterface<SignalRow> {};

// A process ended in the middle of a write leaves the old file whole and nothing beside it, however
// many writes it has open: more than a batch's most jobs, made side by side. SIGKILL cannot be
// caught: its row needs anonymous temporary files, and is skipped where there are none.
TEST_P(EndedBySignal, LeavesTheOldFileWholeAndNoTemporary)
{
    // The local name hides the C function, which is why the child calls ::signal in full.
    const int signal = GetParam().signal;
    if (signal == SIGKILL && !anonymousFilesIn(dir_))
        GTEST_SKIP() << "no anonymous files here: a named temporary file outlives SIGKILL";
    const fs::path path = existing();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As a program started afresh has it, whatever the test runner ignores or blocks.
        ::signal(signal, SIG_DFL);
        sigset_t unblocked;
        sigemptyset(&unblocked);
        sigaddset(&unblocked, signal);
        ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
        // SIGXFSZ dumps core by default, and this asks for no core file.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // The first of the row's writers, which is why the threads below open one fewer than the
        // row says.
        SafeFileWriter file(path.string());
        file.write("half of a new image");
        constexpr int Threads = 8;
        // Each thread fills a deque of its own, so no lock is needed, and a deque adds elements
        // without moving earlier ones. Declared outside the threads, the writers are still open
        // when the signal arrives.
        std::array<std::deque<SafeFileWriter>, Threads> others;
        std::vector<std::thread> threads;
        threads.reserve(Threads);
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back([&path, &others, t, count = GetParam().writers - 1] {
                // Shares the writers out in strides of eight. For 300 writers count is 299:
                // threads 0 to 2 open 38 each and the other five 37. With one writer count is 0
                // and the loop does not run.
                for (int k = t; k < count; k += Threads)
                    others[static_cast<std::size_t>(t)].emplace_back(path.string()).write("half");
            });
        for (std::thread& thread : threads)
            thread.join();
        if (signal == SIGXFSZ) {
            // Sent by the kernel itself, at the file size limit.
            const rlimit limit{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // The 19 bytes written before plus these 100 go past 64. The kernel cuts short a write
            // that crosses the limit and sends the signal for one that starts at it.
            file.write(std::string(100, 'n'));
        } else {
            ::raise(signal);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that survives the signal leaves through _exit(0), which fails here. So does one that
    // handles the signal and then exits normally: it must still be seen to die of that signal.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(folderEntries(), std::set<std::string>{"old.bmp"});
}

const SignalRow endingSignals[] = {
    {"Term", SIGTERM},
    {"Int", SIGINT},
    {"Hup", SIGHUP},
    {"FileSizeLimit", SIGXFSZ},
    {"Kill", SIGKILL},
    {"TermWithManyWrites", SIGTERM, 300},
    {"IntWithManyWrites", SIGINT, 300},
    {"HupWithManyWrites", SIGHUP, 300},
};

INSTANTIATE_TEST_SUITE_P(Cases, EndedBySignal, testing::ValuesIn(endingSignals), RowName);

struct LongPathRow {
    const char* name;
    std::size_t nameBytes;
};

class LongestPath : public SafeFileWriterTest, public testing::WithParamInterface<LongPathRow> {
protected:
    // A path of PATH_MAX - 1 bytes, the longest the kernel takes, whose last part is nameBytes long;
    // its folders are made.
    fs::path longestPath(std::size_t nameBytes) const
    {
        // PATH_MAX counts the closing zero byte, and one more byte goes to the slash before the
        // name. With PATH_MAX at 4096, a 255-byte name leaves 3839 bytes for the folder.
        const std::size_t folderBytes = PATH_MAX - 1 - 1 - nameBytes;
        std::string folder = dir_.string();
        while (folder.size() < folderBytes) {
            // What the next folder name may take once its slash is counted.
            const std::size_t room = folderBytes - folder.size() - 1;
            // Never one byte left over, which could hold the slash but no name.
            std::size_t part = std::min<std::size_t>(room, 200);
            // With room for 201, a part of 200 would leave one byte. Taking 199 leaves two, enough
            // for a slash and a one-letter folder.
            if (room - part == 1)
                --part;
            folder += "/" + std::string(part, 'f');
            fs::create_directory(folder);
        }
        return folder + "/" + std::string(nameBytes, 'n');
    }
};

// The temporary file's name must not push such a path past the limit.
TEST_P(LongestPath, IsCreatedAndReplaced)
{
    const fs::path path = longestPath(GetParam().nameBytes);
    // Also catches a temporary folder whose own path is already too long, in which case the loop
    // above adds nothing.
    ASSERT_EQ(path.string().size(), std::size_t{PATH_MAX - 1});
    // The first write creates the file and the second replaces it, so both ways are tried at full
    // length.
    writeWhole(path.string(), "first");
    writeWhole(path.string(), "second");
    EXPECT_EQ(readBytes(path), "second");
    // The file lies far below dir_, so its own folder is listed here.
    std::set<std::string> entries;
    for (const auto& entry : fs::directory_iterator(path.parent_path()))
        entries.insert(entry.path().filename().string());
    EXPECT_EQ(entries, std::set<std::string>{path.filename().string()});
}

// With the short name, a longer temporary name beside it would break the path limit. With the
// longest, a name made by adding even one character would break NAME_MAX.
const LongPathRow longPaths[] = {{"ShortName", 5}, {"LongestName", NAME_MAX}};

INSTANTIATE_TEST_SUITE_P(Cases, LongestPath, testing::ValuesIn(longPaths), RowName);

// A name of one of the process's descriptors leads to the file the descriptor has open. Written
// directly, the descriptor is written as it stands: opened for appending, the file keeps what it
// held, and the caller's descriptor stays open. The desktop program refuses it, as any special file.
TEST_F(SafeFileWriterTest, DescriptorIsWrittenAsItStandsOnlyWhenAskedFor)
{
    const fs::path log = dir_ / "log";
    writeBytes(log, "earlier\n");
    // In append mode each write goes to the end of the file, so "earlier" survives unless the
    // writer opens the file anew and truncates it.
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string name = "/dev/fd/" + std::to_string(fd);

    EXPECT_THROW(writeWhole(name, "refused"), FileCreateError);
    writeWhole(name, "appended", SpecialTarget::WriteDirectly);
    EXPECT_GE(::fcntl(fd, F_GETFD), 0) << "the caller's descriptor was closed";
    // The same descriptor under its other name. The text lands after "appended", which shows that
    // the first write left the descriptor usable.
    writeWhole("/proc/self/fd/" + std::to_string(fd), " twice", SpecialTarget::WriteDirectly);
    EXPECT_EQ(readBytes(log), "earlier\nappended twice");
    EXPECT_EQ(folderEntries(), std::set<std::string>{"log"});

    ::close(fd);
    try {
        // The number now belongs to no open descriptor. That gets its own error type, which
        // carries the number as well as the path.
        writeWhole(name, "closed", SpecialTarget::WriteDirectly);
        FAIL() << "the write went through";
    } catch (const ClosedDescriptorError& error) {
        EXPECT_EQ(error.descriptor(), fd);
        EXPECT_EQ(error.path(), name);
    }
    EXPECT_EQ(readBytes(log), "earlier\nappended twice");
}

TEST_F(SafeFileWriterTest, EmptyWriteGivesAnEmptyFile)
{
    const fs::path path = existing();
    // The old file held three bytes, so a size of zero shows that a save without data still
    // replaces it.
    writeWhole(path.string(), "");
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(SafeFileWriterTest, SomeoneElsesFileWithoutWritePermissionIsRefusedAndKeepsItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // A folder anyone may write into, as /tmp is: the rename alone would go through.
    fs::permissions(dir_, fs::perms::all);
    const fs::path path = existing();
    // Others may read the file but not write it, so the refusal has to come from the file's own
    // mode, as the folder lets anyone in.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    // The result tells the outcomes apart: 0 for the expected refusal, 1 for a write that went
    // through.
    const int code = exitCodeAsNobody([&] {
        try {
            writeWhole(path.string(), "new");
            return 1;
        } catch (const FileCreateError&) {
            return 0;
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readBytes(path), "old");
    // A replacement made by the other user would belong to that user, so root as owner confirms
    // that the file was not swapped.
    EXPECT_EQ(statOf(path).st_uid, 0u);
    EXPECT_EQ(folderEntries(), std::set<std::string>{"old.bmp"});
}

TEST_F(SafeFileWriterTest, PipeIsWrittenDirectlyWhenAskedFor)
{
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    // Opening a pipe blocks until its other end is opened too, so the reader needs its own thread.
    // It sees the end of the data once the writer has closed the pipe, and join comes before
    // received is read.
    std::thread reader([&] { received = readBytes(pipe); });
    writeWhole(pipe.string(), "through the pipe", SpecialTarget::WriteDirectly);
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_EQ(folderEntries(), std::set<std::string>{"pipe"});
}

TEST_F(SafeFileWriterTest, FullDeviceWrittenDirectlyIsAWriteError)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // The device opens normally and refuses the data, so this must be a WriteError and not a
    // FileCreateError.
    EXPECT_THROW(writeWhole("/dev/full", std::string(100000, 'x'), SpecialTarget::WriteDirectly), WriteError);
}

TEST_F(SafeFileWriterTest, FolderIsRefusedEvenWhenWritingDirectly)
{
    // WriteDirectly lets special files through, but a folder can take no bytes either way.
    EXPECT_THROW(writeWhole(dir_.string(), "x", SpecialTarget::WriteDirectly), FileCreateError);
}

} // namespace

namespace {

// Each way a save can fail carries the system's reason, so that the message can tell a missing folder
// from a full disk.
struct ReasonCase {
    const char* name;
    // Makes the failure in dir and returns the target; the write follows.
    std::function<std::string(const fs::path& dir)> prepare;
    SpecialTarget special;
    // Zero where the writer refuses the target by its own rule and no system call has failed.
    int errorNumber;
};

class SafeFileWriterReason : public TempFolderTest, public testing::WithParamInterface<ReasonCase> {};

TEST_P(SafeFileWriterReason, CarriesTheSystemsErrorNumber)
{
    const ReasonCase& row = GetParam();
    const std::string target = row.prepare(dir_);
    // Neither an error number nor the 0 of a plain refusal, so a write that wrongly goes through
    // fails every row.
    int errorNumber = -1;
    try {
        // In force for every row, but it decides only the row that writes a new regular file,
        // where 5000 bytes meet a limit of 1000. The other rows fail for their own reasons.
        const FileSizeLimit limit(1000);
        writeWhole(target, std::string(5000, 'x'), row.special);
    } catch (const FileCreateError& error) {
        EXPECT_EQ(error.path(), target);
        errorNumber = error.errorNumber();
    } catch (const WriteError& error) {
        EXPECT_EQ(error.path(), target);
        errorNumber = error.errorNumber();
    }
    EXPECT_EQ(errorNumber, row.errorNumber) << ::strerrordesc_np(errorNumber);
}

const ReasonCase reasonCases[] = {
    {"MissingFolder", [](const fs::path& dir) { return (dir / "missing/out.bmp").string(); },
     SpecialTarget::Refuse, ENOENT},
    {"FolderInThePlace",
     [](const fs::path& dir) {
         fs::create_directory(dir / "out.bmp");
         return (dir / "out.bmp").string();
     },
     SpecialTarget::Refuse, EISDIR},
    {"FileInTheFolderPlace",
     [](const fs::path& dir) {
         // A regular file stands where the path needs a folder, which the system reports
         // differently from a missing one.
         writeBytes(dir / "file", "");
         return (dir / "file/out.bmp").string();
     },
     SpecialTarget::Refuse, ENOTDIR},
    {"ReadOnlyFile",
     [](const fs::path& dir) {
         writeBytes(dir / "out.bmp", "kept");
         // EACCES is expected for root too, whom the kernel itself would let write here.
         fs::permissions(dir / "out.bmp", fs::perms::owner_read);
         return (dir / "out.bmp").string();
     },
     SpecialTarget::Refuse, EACCES},
    {"FileSizeLimit", [](const fs::path& dir) { return (dir / "out.bmp").string(); }, SpecialTarget::Refuse,
     EFBIG},
    {"FullDevice", [](const fs::path&) { return std::string("/dev/full"); }, SpecialTarget::WriteDirectly,
     ENOSPC},
    {"DeviceRefused", [](const fs::path&) { return std::string("/dev/full"); }, SpecialTarget::Refuse, 0},
};

INSTANTIATE_TEST_SUITE_P(Failures, SafeFileWriterReason, testing::ValuesIn(reasonCases), RowName);

} // namespace
