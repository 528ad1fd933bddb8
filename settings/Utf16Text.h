// UTF-16 profile files as 8-bit text, and back. Windows writes a profile file in UTF-16 when it
// started with a byte-order mark; Dovrik reads and edits such a file as UTF-8 and writes it back in
// UTF-16. The conversion is lossless for any sequence of 16-bit units: a lone surrogate is carried
// as the three bytes that UTF-8 would give its code point (the "WTF-8" form). Plain C++.
#pragma once

#include <string>
#include <string_view>

namespace dovrik {

enum class Utf16Order { LittleEndian, BigEndian };

// The 16-bit units of bytes (an odd last byte is not looked at) as UTF-8, lone surrogates kept.
std::string utf16ToUtf8(std::string_view bytes, Utf16Order order);

// Appends text (UTF-8, lone surrogates as utf16ToUtf8 gives them) to out as UTF-16 units. A byte
// that starts no valid sequence becomes U+FFFD.
void appendUtf16(std::string& out, std::string_view utf8, Utf16Order order);

// The longest prefix of at most maxBytes bytes of UTF-8 that ends on a sequence boundary, so that
// long text can be converted a piece at a time.
std::size_t utf8PieceSize(std::string_view utf8, std::size_t maxBytes);

} // namespace dovrik
