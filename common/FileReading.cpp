#include "FileReading.h"

#include "OpenRetrying.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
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

ReadStatus readPieces(int fd, const std::function<bool(std::string_view piece)>& take)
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
        if (!take(std::string_view(buffer, static_cast<std::size_t>(got))))
            return ReadStatus::TooLarge;
    }
}

ReadStatus readToEnd(int fd, std::string& content, std::size_t maxBytes)
{
    return readPieces(fd, [&](std::string_view piece) {
        if (piece.size() > maxBytes - content.size())
            return false;
        content.append(piece);
        return true;
    });
}

void reserveForReading(std::string& content, std::size_t bytes)
{
    content.reserve(content.size() + bytes);
    // Below two huge pages, no whole aligned huge page is likely to lie inside the buffer.
    constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
    if (content.capacity() < 2 * HugePageBytes)
        return;
    // Only whole pages of the buffer's own are advised; the advice is ignored where huge pages are off.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(content.data());
    const std::uintptr_t begin = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + content.capacity()) / page * page;
    ::madvise(content.data() + (begin - start), end - begin, MADV_HUGEPAGE);
}

} // namespace dovrik
