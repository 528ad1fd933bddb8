// open(2) as Dovrik calls it everywhere: a signal that interrupts an open that waits (a named pipe, a
// network file system) is no reason to fail. Plain C++ over POSIX.
#pragma once

#include <cerrno>

#include <fcntl.h>
#include <sys/types.h>

namespace dovrik {

// openat(folder, path, flags, mode), retried on EINTR; folder is AT_FDCWD for the working folder.
// The descriptor, or -1 with errno set.
inline int openRetrying(int folder, const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::openat(folder, path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace dovrik
