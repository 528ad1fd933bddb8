// Face names between the program's UTF-8 and code page 932 (Shift-JIS), in which settings files
// from Japanese Windows systems hold them. Plain C++ over the C library's iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dovrik {

bool IsValidUtf8(std::string_view bytes);

// The UTF-8 text as code page 932 bytes, or nothing when a character has no code there.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// Code page 932 bytes as UTF-8, or nothing when the bytes are not valid code page 932.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// The longest prefix of at most maxBytes bytes that ends on a character boundary.
std::string TruncateUtf8(std::string_view utf8, std::size_t maxBytes);
std::string TruncateCp932(std::string_view cp932, std::size_t maxBytes);

// The text without the part of a last character that a cut at a byte count left behind: the lead of
// a multi-byte sequence whose continuation was cut off. Whole text comes back as it is.
std::string_view WithoutCutCharacterUtf8(std::string_view utf8);
std::string_view WithoutCutCharacterCp932(std::string_view cp932);

} // namespace dovrik
