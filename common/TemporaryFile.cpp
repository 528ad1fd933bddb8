#include "TemporaryFile.h"

#include "OpenRetrying.h"

#include <cerrno>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovrik {

namespace {

constexpr int Attempts = 100;

// Short and of fixed length whatever the target's name, so that it fits wherever that name fits.
std::string randomName()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Seeded afresh for every name: processes forked from one parent must not try the same names.
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string name = ".dovrik-";
    for (int k = 0; k < 6; ++k)
        name += Letters[pick(random)];
    return name;
}

// A file without a name is linked into its folder through its /proc entry (linkat with AT_EMPTY_PATH
// would need CAP_DAC_READ_SEARCH); without /proc it never could be.
std::string procPathOf(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

bool lacksAnonymousFiles(int error)
{
    // EOPNOTSUPP: a file system without them; EISDIR and EINVAL: a kernel that does not know the flag.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace

TemporaryFile::TemporaryFile(int folder) : folder_(folder)
{
    fd_ = openRetrying(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
        struct stat info {};
        if (::stat(procPathOf(fd_).c_str(), &info) == 0)
            return;
        ::close(std::exchange(fd_, -1));
    } else if (!lacksAnonymousFiles(errno)) {
        return;
    }
    createNamed();
}

void TemporaryFile::createNamed()
{
    // The handlers go in before the file exists: a signal can find it unknown to them only in the
    // instant between its creation and setFile.
    removal_.emplace();
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        std::string name = randomName();
        fd_ = openRetrying(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ >= 0) {
            name_ = std::move(name);
            removal_->setFile(folder_, name_);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    // The caller reports the open's errno.
    const int error = errno;
    removal_.reset();
    errno = error;
}

// The name is the file's only for the instant until the rename; a signal in that instant removes it.
bool TemporaryFile::giveName()
{
    removal_.emplace();
    const std::string self = procPathOf(fd_);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        std::string name = randomName();
        if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = std::move(name);
            removal_->setFile(folder_, name_);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    return false;
}

TemporaryFile::~TemporaryFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!name_.empty())
        ::unlinkat(folder_, name_.c_str(), 0);
}

bool TemporaryFile::replace(const std::string& target)
{
    if (name_.empty() && !giveName())
        return false;
    // Linux releases the descriptor even when close fails; EINTR says nothing about the data.
    const bool closed = ::close(std::exchange(fd_, -1)) == 0 || errno == EINTR;
    if (!closed || ::renameat(folder_, name_.c_str(), folder_, target.c_str()) != 0)
        return false;
    name_.clear();
    removal_.reset();
    return true;
}

} // namespace dovrik
