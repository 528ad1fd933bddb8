// A file that a signal ending the process removes first, so that a write cut short by SIGTERM, Ctrl+C,
// a closed terminal or `timeout` leaves no temporary file behind. Plain C++ over POSIX.
#pragma once

#include <string_view>

namespace dovrik {

// While one lives, each signal whose action is the default one that ends the process (SIGHUP,
// SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM,
// SIGPROF) gets a handler that removes the files set here, puts the default action back and
// raises the signal again, so that the process ends as it would have. A signal the program handles
// or ignores is left to it: the program then ends by its own paths, which remove the file. SIGKILL
// cannot be caught; a file that must not outlive it needs no name (O_TMPFILE).
class RemovedOnSignal {
public:
    RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;
    // Forgets the file; the handlers go once no other RemovedOnSignal needs them.
    ~RemovedOnSignal();

    // From now on a signal removes name (at most NAME_MAX bytes) in the folder open as folder, which
    // must stay open. Every RemovedOnSignal has room for its file, however many live at once: the
    // room is taken when it is made (which may throw std::bad_alloc), before the file exists.
    void setFile(int folder, std::string_view name);
    // After the name is gone, or has become the target's: nothing to remove any more.
    void clearFile();

    // Where the file's name waits for a handler; defined beside the handler.
    struct Slot;

private:
    Slot* slot_;
};

} // namespace dovrik
