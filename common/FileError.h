// The one shape of Dovrik's file errors: the path as the caller named it, for the message, and the
// system's reason. Plain C++.
#pragma once

#include <stdexcept>
#include <string>

namespace dovrik {

class FileError : public std::runtime_error {
public:
    // what serves logs and debuggers; the text a user reads is made where the error is shown.
    // errorNumber is an errno value, or 0 where the reason is no system call's.
    FileError(const std::string& what, const std::string& path, int errorNumber)
        : std::runtime_error(what), path_(path), errorNumber_(errorNumber)
    {
    }
    const std::string& path() const { return path_; }
    int errorNumber() const { return errorNumber_; }

private:
    std::string path_;
    int errorNumber_;
};

} // namespace dovrik
