// A save killed at any moment must leave a whole file: a child process saves over and over, and the
// test kills it among the saves.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs save(0), save(1), ... in a child process until it is killed, and kills it with SIGKILL once it
// has finished `saves` of them and `delay` has passed. The child reports every finished save through
// a pipe, so that the kill falls after whole saves however slowly the child runs (under valgrind,
// say). A failure when the child stopped on its own: a save threw, or it never got that far.
inline testing::AssertionResult killSavingChild(const std::function<void(int n)>& save, int saves,
                                                std::chrono::microseconds delay)
{
    int reports[2];
    if (::pipe(reports) != 0)
        return testing::AssertionFailure() << "no pipe for the saving child";
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(reports[0]);
        ::close(reports[1]);
        return testing::AssertionFailure() << "no saving child";
    }
    if (child == 0) {
        ::close(reports[0]);
        try {
            for (int n = 0;; ++n) {
                save(n);
                if (::write(reports[1], "s", 1) != 1)
                    ::_exit(1);
            }
        } catch (...) {
            ::_exit(1);
        }
    }
    ::close(reports[1]);
    int finished = 0;
    char report = 0;
    while (finished < saves && ::read(reports[0], &report, 1) == 1)
        ++finished;
    if (finished == saves)
        std::this_thread::sleep_for(delay);
    // Killed before the report pipe closes, so that the child never dies of a write to a closed pipe.
    ::kill(child, SIGKILL);
    ::close(reports[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || finished < saves || !WIFSIGNALED(status))
        return testing::AssertionFailure() << "the saving child failed";
    return testing::AssertionSuccess();
}
