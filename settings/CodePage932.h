// Face names between the program's UTF-8 and code page 932 (Shift-JIS), in which settings files
// from Japanese Windows systems hold them. Plain C++ over the C library's iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dovrik {

bool isValidUtf8(std::string_view bytes);

// The UTF-8 text as code page 932 bytes, or nothing when a character has no code there.
std::optional<std::string> utf8ToCp932(std::string_view utf8);

// Code page 932 bytes as UTF-8, or nothing when the bytes are not valid code page 932.
std::optional<std::string> cp932ToUtf8(std::string_view cp932);

// The longest prefix of at most maxBytes bytes that ends on a character boundary.
std::string truncateUtf8(std::string_view utf8, std::size_t maxBytes);
std::string truncateCp932(std::string_view cp932, std::size_t maxBytes);

// The text without the part of a last character that a cut at a byte count left behind: the lead of
// a multi-byte sequence whose continuation was cut off. Whole text comes back as it is.
std::string_view withoutCutCharacterUtf8(std::string_view utf8);
std::string_view withoutCutCharacterCp932(std::string_view cp932);

} // namespace dovrik
