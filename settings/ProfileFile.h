// A small reader and writer of Windows profile (INI) files, by path and one call per key, holding
// nothing open between calls. It reads files written on Windows (CR LF or LF, any letter case in
// section and key names, blanks around "=", quoted values) and keeps every other line as it was.
// Values are bytes: what encoding they are in is the caller's business. Plain C++.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// "%s に書き込めません", with the settings file's full path in place of %s.
class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Longest value a read returns; longer values are cut to this many bytes.
inline constexpr std::size_t MaxProfileValueBytes = 2047;

// The key's value, or defaultValue when the file, the section or the key is missing. A key present
// with an empty value gives the empty text. A folder at the path counts as no file.
std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view defaultValue);

// Sets the key's value, creating the file, the section and the key where they are missing. The
// file on disk is at every moment either the old one or the new one, whole. A symbolic link at the
// path is written through, not replaced. Throws EIniFileException when the file cannot be written,
// and also for a name or value that would not read back as given (a line break anywhere; "=", "["
// or a leading ";" in the key; "]" in the section; blanks around either name).
void WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);

// Ends a load or a save. Every write above already reaches the disk before it returns, so there is
// no cached copy to flush; kept so that every load and save ends the same way.
void FlushProfile(const std::string& path);
