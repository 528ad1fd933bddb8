// The one way Dovrik writes a file: the bytes go to a temporary file beside the target, which is
// flushed to the disk and renamed over the target, so that the target is at every moment either the
// old file or the new one, whole, and a failed write leaves it as it was. Plain C++ over POSIX.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace dovrik {

// "ファイル %s を作成できません": the target cannot be created or replaced there.
class FileCreateError : public std::runtime_error {
public:
    explicit FileCreateError(const std::string& path);
};

// "ストリームへの書き込みエラー": writing, flushing or putting the new file in place failed.
class WriteError : public std::runtime_error {
public:
    WriteError();
};

// What to do with a target that exists but is no regular file (a pipe, a terminal, a device). A
// folder is always refused.
enum class SpecialTarget {
    // The creation error: a window must not wait for a pipe's reader, nor write into a device.
    Refuse,
    // Opened and written in place, as Unix tools do (--output /dev/stdout, a named pipe).
    WriteDirectly,
};

class SafeFileWriter {
public:
    // Checks the target and creates the temporary file. A symbolic link is followed, and its target
    // replaced. Throws FileCreateError, naming path as passed, when the file cannot be created there,
    // or when an existing file may not be written by us: read-only (no write bit at all, which stops
    // root too), or without write permission for this process.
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
    void createTemporary();

    std::string path_;      // as passed, for the messages
    std::string target_;    // symbolic links resolved
    std::string temporary_; // empty when writing in place
    int fd_ = -1;
    bool replacing_ = false;
    mode_t oldMode_ = 0;
    uid_t oldOwner_ = 0;
    gid_t oldGroup_ = 0;
    bool committed_ = false;
};

} // namespace dovrik
