// Windows profile (INI) files, read whole for one load or one save, looked up and changed in memory,
// and written back in one replace through the safe writer: a save is one read and one rename, so
// the file on disk is always one save or another, never a mix. It reads files written on Windows
// (CR LF or LF, any letter case in section and key names, blanks around "=", quoted values, a UTF-8
// byte-order mark, UTF-16 with its mark) and keeps every other line as it was. Time and memory are
// linear in the file: the text is held once, read in one pass and changed in place, and a lookup
// looks only at the lines it needs (see ProfileLines.h). Plain C++.
#pragma once

#include "FileError.h"
#include "ProfileLines.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dovrik {

// The settings file at path (a full path) cannot be written, for the system's reason errorNumber (an
// errno value), or 0 when the reason is no system's (a value the file cannot hold, a target that is
// no regular file).
class SettingsWriteError : public FileError {
public:
    SettingsWriteError(const std::string& path, int errorNumber)
        : FileError("cannot write " + path, path, errorNumber)
    {
    }
};

// A file stands at the path but cannot be read (no permission, an input/output error), for the
// system's reason errorNumber.
class ProfileReadError : public FileError {
public:
    ProfileReadError(const std::string& path, int errorNumber)
        : FileError("cannot read " + path, path, errorNumber)
    {
    }
};

// Longest value a lookup returns; longer values are cut to this many bytes.
inline constexpr std::size_t MaxProfileValueBytes = 2047;

enum class ProfileEncoding {
    Bytes,        // no mark: values are the file's bytes, in whatever code page the caller reads
    Utf8WithMark, // a UTF-8 byte-order mark, skipped on reading and kept on writing
    Utf16LE,      // UTF-16 with its mark: values are UTF-8 here, UTF-16 on disk
    Utf16BE,
};

struct ProfileEntry {
    std::string_view key;
    std::string value;
};

class ProfileFile {
public:
    // Reads the file at path whole. No file, a folder, a pipe or a device there give an empty profile
    // that will be written as a new file (nothing that could block is read). Throws ProfileReadError
    // when a file is there but cannot be read.
    static ProfileFile read(const std::string& path);

    // The profile that the bytes of a file hold, read as read() reads a file, for a caller that read
    // them itself (from a pipe, say). A write goes to path.
    static ProfileFile fromBytes(const std::string& path, std::string bytes);

    // The encoding the file was read in, which write() keeps; the tests and the fuzz target check
    // it against the file's bytes.
    ProfileEncoding encoding() const { return encoding_; }
    // True when values are UTF-8 text rather than bytes in a code page of the caller's choice.
    bool holdsUnicode() const { return encoding_ != ProfileEncoding::Bytes; }

    // The values of keys in the first section named section, in the order of keys; nothing for a
    // key that is missing. The first key of a name counts, and names match in any ASCII letter
    // case. A value ends at its first NUL byte, as Windows returns it, and is cut to
    // MaxProfileValueBytes. One pass over the file.
    std::vector<std::optional<std::string>> values(std::string_view section,
                                                   std::span<const std::string_view> keys) const;

    // Sets keys in the first section named section: a key's first line is replaced, a missing key
    // goes after the section's last key, a missing section at the end of the file. Lines keep their
    // own line ends; new lines take the file's (CR LF in a new file, so that it reads the same on
    // Windows). Throws SettingsWriteError, changing nothing, for a name or value that would not read
    // back as given (a line break anywhere; "=", "[" or a leading ";" in a key; "]" in the section;
    // blanks around either name).
    void setValues(std::string_view section, std::span<const ProfileEntry> entries);

    // Replaces the file at its path by the profile, in the encoding it was read in. Throws
    // SettingsWriteError; the file on disk then stays as it was.
    void write() const;

private:
    // The text after the byte-order mark, where names and values are looked up.
    std::string_view content() const;
    // The header line of the first section of the name in content(), or nothing.
    std::optional<ProfileLine> sectionHeader(std::string_view section) const;

    std::string path_;
    ProfileEncoding encoding_ = ProfileEncoding::Bytes;
    // The file's bytes, a UTF-8 mark included, or the UTF-8 of a UTF-16 file after its mark.
    std::string text_;
    // An odd last byte of a UTF-16 file, which belongs to no unit; written back as it was.
    std::string oddByte_;
    // The sections of content(), listed by the first lookup and dropped by a change.
    mutable std::optional<SectionDirectory> sections_;
};

} // namespace dovrik
