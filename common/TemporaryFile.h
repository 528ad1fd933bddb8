// The file a safe write goes to before it takes its target's place, in the target's folder. Where the
// file system allows, it has no name until it is complete (O_TMPFILE), so that a write cut short in
// any way, kill -9 and a power cut included, leaves nothing behind. Elsewhere it has a short random
// name, removed by its owner on every failure and by a signal that ends the process. Plain C++ over
// POSIX.
#pragma once

#include "RemovedOnSignal.h"

#include <optional>
#include <string>

namespace dovrik {

class TemporaryFile {
public:
    // Creates the file for writing in the folder open as folder (O_PATH will do), which must stay
    // open; isOpen() tells whether that went through. Created by open itself, so that it gets the
    // mode, umask and default ACL that a file created there in place would get.
    explicit TemporaryFile(int folder);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Closes the file; one that has not taken its target's place is removed.
    ~TemporaryFile();

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }

    // Closes the file, which the caller has flushed, and renames it over target in the folder in one
    // step, so that target is at every moment the old file or the new one. False when any part
    // fails (errno says why); the folder then keeps what it held.
    bool replace(const std::string& target);

private:
    void createNamed();
    bool giveName();

    int folder_;
    int fd_ = -1;
    std::string name_; // empty while the file has no name, and once it has taken the target's
    std::optional<RemovedOnSignal> removal_;
};

} // namespace dovrik
