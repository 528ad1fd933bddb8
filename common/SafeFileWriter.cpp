#include "SafeFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovrik {

namespace {

// Room for the temporary name's dot, its separator and its six letters within a name's 255 bytes.
constexpr std::size_t MaxBaseForTemporary = NAME_MAX - 8;

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A symbolic link is written through to the file it names, so the link stays a link and a file kept
// elsewhere is updated where it lies. A dangling link gets its target created.
std::optional<std::string> resolveLinks(const std::string& path)
{
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0)
            return errno == ENOENT ? std::optional<std::string>(target) : std::nullopt;
        if (!S_ISLNK(info.st_mode))
            return target;
        std::string link(PATH_MAX, '\0');
        const ssize_t size = ::readlink(target.c_str(), link.data(), link.size());
        if (size < 0 || static_cast<std::size_t>(size) >= link.size())
            return std::nullopt;
        link.resize(static_cast<std::size_t>(size));
        if (!link.empty() && link.front() != '/' && target.find('/') != std::string::npos)
            link = folderOf(target) + "/" + link;
        target = std::move(link);
    }
    return std::nullopt;
}

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

FileCreateError::FileCreateError(const std::string& path)
    : std::runtime_error("ファイル " + path + " を作成できません")
{
}

WriteError::WriteError() : std::runtime_error("ストリームへの書き込みエラー")
{
}

SafeFileWriter::SafeFileWriter(const std::string& path, SpecialTarget special) : path_(path)
{
    if (path.empty())
        throw FileCreateError(path_);
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (!exists && errno != ENOENT)
        throw FileCreateError(path_);
    if (exists && S_ISDIR(info.st_mode))
        throw FileCreateError(path_);

    const std::optional<std::string> target =
        exists && !S_ISREG(info.st_mode) ? std::nullopt : resolveLinks(path);
    // A name such as /proc/self/fd/1 may stand for an open file rather than a place: a deleted file
    // has no name that a new file could take, only the open file itself.
    struct stat resolved {};
    const bool nameable = target && (!exists || ::stat(target->c_str(), &resolved) == 0);
    if (!nameable) {
        if (special == SpecialTarget::Refuse)
            throw FileCreateError(path_);
        fd_ = openRetrying(path.c_str(),
                           O_WRONLY | O_CLOEXEC | O_NOCTTY | (S_ISREG(info.st_mode) ? O_TRUNC : 0));
        if (fd_ < 0)
            throw FileCreateError(path_);
        return;
    }
    target_ = *target;
    if (exists) {
        // The write bits stop root too, as the read-only attribute of the original systems did;
        // access() answers for everyone else, owner and group included.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
            ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
            throw FileCreateError(path_);
        replacing_ = true;
        oldMode_ = info.st_mode & 07777;
        oldOwner_ = info.st_uid;
        oldGroup_ = info.st_gid;
    }
    createTemporary();
}

void SafeFileWriter::createTemporary()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Seeded afresh for every file: processes forked from one parent must not try the same names.
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    const std::string stem = folderOf(target_) + "/." + baseOf(target_).substr(0, MaxBaseForTemporary) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem;
        for (int k = 0; k < 6; ++k)
            name += Letters[pick(random)];
        // Created by open itself, so that a new file gets the mode, umask and default ACL that a
        // file created in place would get.
        fd_ = openRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ >= 0) {
            temporary_ = std::move(name);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    throw FileCreateError(path_);
}

SafeFileWriter::~SafeFileWriter()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
}

void SafeFileWriter::write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // The kernel may take less than asked (a signal, a large request); only a write that moves
        // nothing is the failure.
        const ssize_t written = ::write(fd_, bytes, std::min<std::size_t>(size, SSIZE_MAX));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw WriteError();
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void SafeFileWriter::commit()
{
    const int fd = std::exchange(fd_, -1);
    if (temporary_.empty()) {
        // Linux releases the descriptor even when close fails; EINTR says nothing about the data.
        if (::close(fd) != 0 && errno != EINTR)
            throw WriteError();
        committed_ = true;
        return;
    }
    bool written = true;
    if (replacing_) {
        // Owner first: a change of owner clears the set-id bits that the mode then puts back. Root
        // rewriting a user's file must leave it the user's; other callers cannot change it, and
        // have already been found allowed to write it.
        struct stat now {};
        if (::fstat(fd, &now) == 0 && (now.st_uid != oldOwner_ || now.st_gid != oldGroup_))
            (void)::fchown(fd, oldOwner_, oldGroup_);
        written = ::fchmod(fd, oldMode_) == 0;
    }
    written = written && ::fsync(fd) == 0;
    written = (::close(fd) == 0 || errno == EINTR) && written;
    written = written && ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!written)
        throw WriteError();
    committed_ = true;
    // Without this the rename may be lost on a power cut; the target is then the old file, whole, so
    // a folder that cannot be synced is no failure of the write.
    const int folder = openRetrying(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
}

} // namespace dovrik
