#include "FileReading.h"

#include "OpenRetrying.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace dovrik {

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor openForReading(const std::string& path, int extraFlags)
{
    return FileDescriptor(openRetrying(AT_FDCWD, path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | extraFlags));
}

ReadStatus readToEnd(int fd, std::string& content, std::size_t maxBytes)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadStatus::Failed;
        if (got == 0)
            return ReadStatus::Complete;
        if (static_cast<std::size_t>(got) > maxBytes - content.size())
            return ReadStatus::TooLarge;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace dovrik
