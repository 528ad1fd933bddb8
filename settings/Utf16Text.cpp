#include "Utf16Text.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace dovrik {

namespace {

std::uint32_t unitAt(std::string_view bytes, std::size_t index, Utf16Order order)
{
    const std::uint32_t first = static_cast<std::uint8_t>(bytes[2 * index]);
    const std::uint32_t second = static_cast<std::uint8_t>(bytes[2 * index + 1]);
    return order == Utf16Order::LittleEndian ? first | second << 8u : first << 8u | second;
}

bool isHighSurrogate(std::uint32_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(std::uint32_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// Writes the UTF-8 of code at out and returns the end of what it wrote.
char* putUtf8(char* out, std::uint32_t code)
{
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | code >> 12);
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | code >> 18);
        *out++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

char* putUnit(char* out, std::uint32_t unit, Utf16Order order)
{
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    *out++ = order == Utf16Order::LittleEndian ? low : high;
    *out++ = order == Utf16Order::LittleEndian ? high : low;
    return out;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The code point at the start of text and the bytes it takes; lone surrogates decode like any other
// three-byte sequence. Nothing decodes to 0 bytes: a bad byte is taken alone as U+FFFD.
std::pair<std::uint32_t, std::size_t> decodeUtf8(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80)
        return {lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1Fu, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0Fu, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07u, minimum = 0x10000;
    } else {
        return {0xFFFD, 1};
    }
    if (text.size() < length)
        return {0xFFFD, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte))
            return {0xFFFD, 1};
        code = code << 6 | (byte & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF)
        return {0xFFFD, 1};
    return {code, length};
}

} // namespace

void Utf16Decoder::add(std::string_view bytes)
{
    if (pending_.empty()) {
        pending_.assign(bytes.substr(decode(bytes, false)));
    } else {
        pending_.append(bytes);
        pending_.erase(0, decode(pending_, false));
    }
}

std::string Utf16Decoder::finish()
{
    pending_.erase(0, decode(pending_, true));
    return std::exchange(pending_, {});
}

std::size_t Utf16Decoder::decode(std::string_view bytes, bool last)
{
    std::size_t units = bytes.size() / 2;
    if (!last && units > 0 && isHighSurrogate(unitAt(bytes, units - 1, order_)))
        --units;
    // Written straight into out a block at a time, with room for the longest UTF-8 of the block (three
    // bytes a unit, one more for a pair that reaches past the block), so that the room stays small.
    constexpr std::size_t BlockUnits = 32768;
    for (std::size_t i = 0; i < units;) {
        const std::size_t blockEnd = std::min(units, i + BlockUnits);
        const std::size_t start = out_.size();
        out_.resize(start + 3 * (blockEnd - i) + 1);
        char* out = out_.data() + start;
        for (; i < blockEnd; ++i) {
            const std::uint32_t unit = unitAt(bytes, i, order_);
            if (unit < 0x80) {
                *out++ = static_cast<char>(unit);
                continue;
            }
            if (isHighSurrogate(unit) && i + 1 < units) {
                const std::uint32_t next = unitAt(bytes, i + 1, order_);
                if (isLowSurrogate(next)) {
                    out = putUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                    ++i;
                    continue;
                }
            }
            out = putUtf8(out, unit);
        }
        out_.resize(static_cast<std::size_t>(out - out_.data()));
    }
    return 2 * units;
}

void appendUtf16(std::string& out, std::string_view utf8, Utf16Order order)
{
    // Written straight into out, with room for the longest UTF-16: two bytes for each byte of UTF-8.
    const std::size_t start = out.size();
    out.resize(start + 2 * utf8.size());
    char* end = out.data() + start;
    while (!utf8.empty()) {
        const auto [code, length] = decodeUtf8(utf8);
        utf8.remove_prefix(length);
        if (code >= 0x10000) {
            end = putUnit(end, 0xD800 + ((code - 0x10000) >> 10), order);
            end = putUnit(end, 0xDC00 + ((code - 0x10000) & 0x3FF), order);
        } else {
            end = putUnit(end, code, order);
        }
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::size_t utf8PieceSize(std::string_view utf8, std::size_t maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8.size();
    std::size_t end = maxBytes;
    // Back up over at most three continuation bytes to the start of the sequence they belong to.
    for (int back = 0; back < 3 && end > 0 && isContinuation(static_cast<unsigned char>(utf8[end])); ++back)
        --end;
    return end > 0 ? end : maxBytes;
}

} // namespace dovrik
