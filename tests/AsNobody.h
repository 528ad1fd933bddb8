// Runs a piece of a test as the unprivileged user "nobody", for the cases that are about permissions:
// tests run as root, whom permission bits do not stop.
#pragma once

#include <functional>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr uid_t Nobody = 65534;

// Runs body in a child process as nobody and gives its exit code (98 when it did not exit, 99 when
// the user could not be changed).
inline int exitCodeAsNobody(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}
