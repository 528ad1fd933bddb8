// Reading a whole file through its descriptor, with the errors that streams hide (a folder, a failed
// read) told apart from an empty file. Plain C++ over POSIX.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace dovrik {

// An open descriptor, closed when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) noexcept : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileDescriptor();

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_;
};

// Opens path for reading, retried when a signal interrupts it; not open when it fails (errno says
// why). O_NONBLOCK among extraFlags keeps a pipe without a writer from holding the caller.
FileDescriptor openForReading(const std::string& path, int extraFlags = 0);

enum class ReadStatus { Complete, Failed, TooLarge };

// Reads what is left of the file a piece at a time, up to its end, and hands each piece to take,
// which returns false to stop there (TooLarge). Failed on a read error (a folder, an input/output
// error, a closed descriptor).
ReadStatus readPieces(int fd, const std::function<bool(std::string_view piece)>& take);

// Appends what is left of the file to content, up to its end. TooLarge as soon as content would
// grow beyond maxBytes; Failed on a read error (a folder, an input/output error, a closed
// descriptor).
ReadStatus readToEnd(int fd, std::string& content,
                     std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Reserves room for bytes more in content, as a file's size foretells them. A large reservation is
// backed by huge pages where the kernel offers them: filled 4 KiB at a time, each page costs a fault,
// and on some machines the faults take longer than the rest of reading a large file.
void reserveForReading(std::string& content, std::size_t bytes);

} // namespace dovrik
