#include "SafeFileWriter.h"

#include "OpenRetrying.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovrik {

namespace {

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

// The descriptor that one of the names of the process's own descriptors stands for. Such a name
// leads, through /proc, to the file the descriptor has open; replacing that file would lose what the
// caller wrote to it before (`--output /dev/stdout >> log`).
std::optional<int> descriptorNamed(std::string_view path)
{
    static constexpr std::array<std::pair<std::string_view, int>, 3> Standard{
        {{"/dev/stdin", 0}, {"/dev/stdout", 1}, {"/dev/stderr", 2}}};
    for (const auto& [name, descriptor] : Standard)
        if (path == name)
            return descriptor;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"}) {
        if (!path.starts_with(folder))
            continue;
        // As the kernel writes them: decimal digits without a leading zero.
        const std::string_view number = path.substr(folder.size());
        int descriptor = -1;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), descriptor);
        if (number.empty() || number.front() < '0' || number.front() > '9' ||
            (number.front() == '0' && number.size() > 1) || error != std::errc() ||
            end != number.data() + number.size())
            return std::nullopt;
        return descriptor;
    }
    return std::nullopt;
}

// Where a path leads through its symbolic links: a file (created when missing) or a descriptor of
// ours; neither when the links cannot be followed.
struct Destination {
    std::optional<std::string> file;
    std::optional<int> descriptor;
};

// A symbolic link is written through to the file it names, so the link stays a link and a file kept
// elsewhere is updated where it lies. A dangling link gets its target created.
Destination followLinks(const std::string& path)
{
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (const std::optional<int> descriptor = descriptorNamed(target))
            return {std::nullopt, descriptor};
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0)
            return errno == ENOENT ? Destination{target, std::nullopt} : Destination{};
        if (!S_ISLNK(info.st_mode))
            return {target, std::nullopt};
        std::string link(PATH_MAX, '\0');
        const ssize_t size = ::readlink(target.c_str(), link.data(), link.size());
        if (size < 0 || static_cast<std::size_t>(size) >= link.size())
            return {};
        link.resize(static_cast<std::size_t>(size));
        if (!link.empty() && link.front() != '/' && target.find('/') != std::string::npos)
            link.insert(0, folderOf(target) + '/');
        target = std::move(link);
    }
    return {};
}

} // namespace

ClosedDescriptorError::ClosedDescriptorError(const std::string& path, int descriptor)
    : std::runtime_error("descriptor " + std::to_string(descriptor) + " is not open"), path_(path),
      descriptor_(descriptor)
{
}

std::optional<int> requireOpenDescriptor(const std::string& path)
{
    const std::optional<int> descriptor = followLinks(path).descriptor;
    if (descriptor && ::fcntl(*descriptor, F_GETFD) < 0)
        throw ClosedDescriptorError(path, *descriptor);
    return descriptor;
}

std::optional<ReplacedPlace> replacedPlaceOf(const std::string& path)
{
    const Destination destination = followLinks(path);
    struct stat info {};
    if (!destination.file || (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)))
        return std::nullopt;
    struct stat folder {};
    if (::stat(folderOf(*destination.file).c_str(), &folder) != 0)
        return std::nullopt;
    return ReplacedPlace{folder.st_dev, folder.st_ino, baseOf(*destination.file)};
}

SafeFileWriter::SafeFileWriter(const std::string& path, SpecialTarget special) : path_(path)
{
    if (path.empty())
        throw FileCreateError(path_, ENOENT);
    const Destination destination = followLinks(path);
    if (destination.descriptor) {
        if (special == SpecialTarget::Refuse)
            throw FileCreateError(path_, 0);
        const int flags = ::fcntl(*destination.descriptor, F_GETFL);
        if (flags < 0)
            throw ClosedDescriptorError(path_, *destination.descriptor);
        // What writing to such a descriptor would meet.
        if ((flags & O_PATH) != 0 || (flags & O_ACCMODE) == O_RDONLY)
            throw FileCreateError(path_, EBADF);
        // A copy shares the caller's position and append mode, and closing it leaves the caller's
        // descriptor open.
        direct_ = ::fcntl(*destination.descriptor, F_DUPFD_CLOEXEC, 0);
        if (direct_ < 0)
            throw FileCreateError(path_, errno);
        return;
    }

    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (!exists && errno != ENOENT)
        throw FileCreateError(path_, errno);
    if (exists && S_ISDIR(info.st_mode))
        throw FileCreateError(path_, EISDIR);
    // A name such as another process's /proc/PID/fd/N may stand for an open file rather than a
    // place: a deleted file has no name that a new file could take, only the open file itself.
    struct stat resolved {};
    const bool nameable =
        destination.file &&
        (!exists || (S_ISREG(info.st_mode) && ::stat(destination.file->c_str(), &resolved) == 0));
    if (!nameable) {
        if (special == SpecialTarget::Refuse)
            throw FileCreateError(path_, 0);
        direct_ = openRetrying(AT_FDCWD, path.c_str(),
                               O_WRONLY | O_CLOEXEC | O_NOCTTY | (S_ISREG(info.st_mode) ? O_TRUNC : 0));
        if (direct_ < 0)
            throw FileCreateError(path_, errno);
        return;
    }

    name_ = baseOf(*destination.file);
    folder_ = FileDescriptor(
        openRetrying(AT_FDCWD, folderOf(*destination.file).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (name_.empty())
        throw FileCreateError(path_, EISDIR); // a name ending in "/" can only be a folder's
    if (!folder_.isOpen())
        throw FileCreateError(path_, errno);
    if (exists) {
        // The write bits stop root too, as the read-only attribute does on Windows; access() answers
        // for everyone else, owner and group included.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            throw FileCreateError(path_, EACCES);
        if (::faccessat(folder_.get(), name_.c_str(), W_OK, AT_EACCESS) != 0)
            throw FileCreateError(path_, errno);
        replacing_ = true;
        oldMode_ = info.st_mode & 07777;
        oldOwner_ = info.st_uid;
        oldGroup_ = info.st_gid;
    }
    temporary_.emplace(folder_.get());
    if (!temporary_->isOpen())
        throw FileCreateError(path_, errno);
}

SafeFileWriter::~SafeFileWriter()
{
    if (direct_ >= 0)
        ::close(direct_);
}

void SafeFileWriter::write(const void* data, std::size_t size)
{
    const int fd = temporary_ ? temporary_->descriptor() : direct_;
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // The kernel may take less than asked (a signal, a large request); only a write that moves
        // nothing is the failure.
        const ssize_t written = ::write(fd, bytes, std::min<std::size_t>(size, SSIZE_MAX));
        if (written < 0 && errno == EINTR)
            continue;
        // A write that moves nothing and reports nothing meets the end of the room on the device.
        if (written <= 0)
            throw WriteError(path_, written < 0 ? errno : ENOSPC);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void SafeFileWriter::commit()
{
    if (!temporary_) {
        // Linux releases the descriptor even when close fails; EINTR says nothing about the data.
        if (::close(std::exchange(direct_, -1)) != 0 && errno != EINTR)
            throw WriteError(path_, errno);
        return;
    }
    const int fd = temporary_->descriptor();
    bool written = true;
    if (replacing_) {
        // Owner first: a change of owner clears the set-id bits that the mode then puts back. Root
        // rewriting a user's file must leave it the user's; other callers cannot change it, and
        // have already been found allowed to write it.
        struct stat now {};
        if (::fstat(fd, &now) == 0 && (now.st_uid != oldOwner_ || now.st_gid != oldGroup_)) {
            // A caller that cannot change it gets its own file, as any new file would be.
            [[maybe_unused]] const int changed = ::fchown(fd, oldOwner_, oldGroup_);
        }
        written = ::fchmod(fd, oldMode_) == 0;
    }
    written = written && ::fsync(fd) == 0;
    if (!written || !temporary_->replace(name_))
        throw WriteError(path_, errno);
    // Without this the rename may be lost on a power cut; the target is then the old file, whole, so
    // a folder that cannot be synced is no failure of the write.
    const FileDescriptor folder(openRetrying(folder_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        (void)::fsync(folder.get());
}

} // namespace dovrik
