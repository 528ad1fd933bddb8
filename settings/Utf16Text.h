// UTF-16 profile files as 8-bit text, and back. Windows writes a profile file in UTF-16 when it
// started with a byte-order mark; Dovrik reads and edits such a file as UTF-8 and writes it back in
// UTF-16. The conversion is lossless for any sequence of 16-bit units: a lone surrogate is carried
// as the three bytes that UTF-8 would give its code point (the "WTF-8" form). Plain C++.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dovrik {

enum class Utf16Order { LittleEndian, BigEndian };

// Appends the 16-bit units of UTF-16 bytes that come a piece at a time (as a file is read) to out as
// UTF-8, lone surrogates kept, without ever holding the bytes whole.
class Utf16Decoder {
public:
    Utf16Decoder(std::string& out, Utf16Order order) : out_(out), order_(order) {}

    // Decodes the whole units of what has come so far; a high surrogate at the end waits for the next
    // piece, which may pair it.
    void add(std::string_view bytes);
    // Decodes what is left after the last piece, and returns an odd last byte, which is no unit.
    std::string finish();

private:
    // Decodes the whole units of bytes, but for a high surrogate at the end unless last, and returns
    // how many bytes that took.
    std::size_t decode(std::string_view bytes, bool last);

    std::string& out_;
    Utf16Order order_;
    std::string pending_; // bytes of an unfinished unit or pair, at most three
};

// Appends text (UTF-8, lone surrogates as Utf16Decoder gives them) to out as UTF-16 units. A byte
// that starts no valid sequence becomes U+FFFD.
void appendUtf16(std::string& out, std::string_view utf8, Utf16Order order);

// The longest prefix of at most maxBytes bytes of UTF-8 that ends on a sequence boundary, so that
// long text can be converted a piece at a time.
std::size_t utf8PieceSize(std::string_view utf8, std::size_t maxBytes);

} // namespace dovrik
