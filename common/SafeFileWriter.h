// The one way Dovrik writes a file: the bytes go to a temporary file in the target's folder, which is
// flushed to the disk and renamed over the target, so that the target is at every moment either the
// old file or the new one, whole, and a failed write leaves it as it was. A write that does not finish,
// whatever ends it, leaves no temporary file behind (TemporaryFile). Plain C++ over POSIX.
#pragma once

#include "FileError.h"
#include "FileReading.h"
#include "TemporaryFile.h"

#include <compare>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace dovrik {

// The target at path cannot be created or replaced there, for the reason errorNumber gives: the
// system's (an errno value), or 0 for a target that is no regular file (a device, a pipe, one of the
// process's descriptors), which a caller that asks for a file is refused.
class FileCreateError : public FileError {
public:
    FileCreateError(const std::string& path, int errorNumber)
        : FileError("cannot create " + path, path, errorNumber)
    {
    }
};

// Writing, flushing or putting the new file at path in place failed, for the system's reason
// errorNumber (an errno value; 0 when no system call failed, as for an encoder's own failure).
class WriteError : public FileError {
public:
    WriteError(const std::string& path, int errorNumber)
        : FileError("cannot write " + path, path, errorNumber)
    {
    }
};

// The target names a descriptor of this process (/dev/stdout, /dev/fd/3) that is not open.
class ClosedDescriptorError : public std::runtime_error {
public:
    ClosedDescriptorError(const std::string& path, int descriptor);
    const std::string& path() const { return path_; }
    int descriptor() const { return descriptor_; }

private:
    std::string path_;
    int descriptor_;
};

// What to do with a target that exists but is no regular file (a pipe, a terminal, a device), or that
// names a descriptor of this process (/dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N, also through symbolic links). A folder is always refused.
enum class SpecialTarget {
    // The creation error: a window must not wait for a pipe's reader, nor write into a device.
    Refuse,
    // Written in place, as Unix tools do (--output /dev/stdout, a named pipe). A descriptor is
    // written as the caller opened it: `>> log` appends, a descriptor in the middle of a file writes
    // there, and nothing is cut off.
    WriteDirectly,
};

// Throws ClosedDescriptorError when path names a descriptor of this process that is not open. A
// program that writes to such a path checks it at its start: the libraries it starts may open
// descriptors of their own, which take the lowest free numbers, a closed one's among them. Returns the
// descriptor that path names, if it names one.
std::optional<int> requireOpenDescriptor(const std::string& path);

// Where a SafeFileWriter puts the new file for a path: the target's folder, by its device and inode,
// and the target's name there, symbolic links followed. Two paths with the same place replace one
// file, however different they look.
struct ReplacedPlace {
    dev_t device;
    ino_t folder;
    std::string name;
    auto operator<=>(const ReplacedPlace&) const = default;
};

// The place that path's file is replaced in; nullopt when it is written directly (a descriptor of
// this process, a pipe, a device) or cannot be found (a missing folder, a loop of links), as a
// writer would then fail.
std::optional<ReplacedPlace> replacedPlaceOf(const std::string& path);

class SafeFileWriter {
public:
    // Checks the target and creates the temporary file. A symbolic link is followed, and its target
    // replaced. Throws FileCreateError, naming path as passed, when the file cannot be created there,
    // or when an existing file may not be written by us: read-only (no write bit at all, which stops
    // root too), or without write permission for this process. Throws ClosedDescriptorError for a
    // descriptor that is not open, when writing directly.
    explicit SafeFileWriter(const std::string& path, SpecialTarget special = SpecialTarget::Refuse);
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;
    // Removes the temporary file unless Commit went through; the target stays as it was.
    ~SafeFileWriter();

    // Throws WriteError when the bytes cannot all be written (disk full, file size limit).
    void write(const void* data, std::size_t size);
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }

    // Flushes the file to the disk and puts it in place of the target, with the target's permission
    // bits and owner when it replaces one. Throws WriteError; the target then stays as it was.
    void commit();

private:
    std::string path_; // as passed, for the messages
    // The target's folder, where every name is taken: a target whose path is near PATH_MAX is
    // replaced through names that fit in the folder, whatever the length of its path.
    FileDescriptor folder_;
    std::string name_; // the target's name in folder_, symbolic links resolved
    std::optional<TemporaryFile> temporary_;
    int direct_ = -1; // the descriptor written in place, when there is no temporary file
    bool replacing_ = false;
    mode_t oldMode_ = 0;
    uid_t oldOwner_ = 0;
    gid_t oldGroup_ = 0;
};

} // namespace dovrik
