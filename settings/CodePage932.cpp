#include "CodePage932.h"

#include <cerrno>
#include <stdexcept>

#include <iconv.h>

namespace dovrik {

namespace {

// One conversion direction of the C library's iconv, closed when it goes out of scope.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from))
    {
        // A C library without the CP932 module is a broken installation, not a property of the text,
        // so it is no "nothing" result.
        if (handle_ == invalid())
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    ~IconvHandle() { iconv_close(handle_); }

    // The whole input converted, or nothing when iconv refuses a byte sequence in it (no code in the
    // target set, or no valid character in the source set, or a character cut at the end).
    std::optional<std::string> convert(std::string_view input)
    {
        std::string output(input.size() * 2 + 16, '\0');
        // iconv's input pointer is not const in POSIX's signature, though it never writes through it.
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::size_t used = 0;
        bool flushing = false;
        for (;;) {
            char* out = output.data() + used;
            std::size_t outLeft = output.size() - used;
            const std::size_t rc = flushing ? iconv(handle_, nullptr, nullptr, &out, &outLeft)
                                            : iconv(handle_, &in, &inLeft, &out, &outLeft);
            used = output.size() - outLeft;
            if (rc != static_cast<std::size_t>(-1)) {
                if (flushing)
                    break;
                flushing = true;
                continue;
            }
            if (errno != E2BIG)
                return std::nullopt;
            output.resize(output.size() * 2);
        }
        output.resize(used);
        return output;
    }

private:
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value, as iconv(3) gives it.
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

    iconv_t handle_;
};

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length;
        char32_t code;
        char32_t smallest;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            smallest = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::optional<std::string> utf8ToCp932(std::string_view utf8)
{
    // iconv's own UTF-8 decoder is not relied on to refuse overlong forms and surrogates.
    if (!isValidUtf8(utf8))
        return std::nullopt;
    return IconvHandle("CP932", "UTF-8").convert(utf8);
}

std::optional<std::string> cp932ToUtf8(std::string_view cp932)
{
    return IconvHandle("UTF-8", "CP932").convert(cp932);
}

std::string truncateUtf8(std::string_view utf8, std::size_t maxBytes)
{
    if (utf8.size() <= maxBytes)
        return std::string(utf8);
    // UTF-8 is self-synchronising: a cut falls inside a character exactly when the byte after it is
    // a continuation byte, and a character has at most three of them.
    std::size_t cut = maxBytes;
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80; ++back)
        --cut;
    return std::string(utf8.substr(0, cut));
}

namespace {

// The end of the longest prefix of whole characters within maxBytes. A trail byte can look like
// ASCII or like a lead byte, so the boundaries are only known by walking from the start.
std::size_t wholeCp932Prefix(std::string_view cp932, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < cp932.size()) {
        const auto lead = static_cast<unsigned char>(cp932[end]);
        const bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        const std::size_t next = end + (doubleByte ? 2 : 1);
        if (next > maxBytes || next > cp932.size())
            break;
        end = next;
    }
    return end;
}

} // namespace

std::string truncateCp932(std::string_view cp932, std::size_t maxBytes)
{
    if (cp932.size() <= maxBytes)
        return std::string(cp932);
    return std::string(cp932.substr(0, wholeCp932Prefix(cp932, maxBytes)));
}

std::string_view withoutCutCharacterUtf8(std::string_view utf8)
{
    std::size_t lead = utf8.size();
    for (int back = 0; back < 3 && lead > 0 && (static_cast<unsigned char>(utf8[lead - 1]) & 0xC0) == 0x80;
         ++back)
        --lead;
    if (lead == 0)
        return utf8;
    --lead;
    const auto byte = static_cast<unsigned char>(utf8[lead]);
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return utf8.size() - lead < length ? utf8.substr(0, lead) : utf8;
}

std::string_view withoutCutCharacterCp932(std::string_view cp932)
{
    return cp932.substr(0, wholeCp932Prefix(cp932, cp932.size()));
}

} // namespace dovrik
