/*
 * Rewrites LF and U+2029 as CR LF in one pass, remembering only whether the previous input
 * character was a CR.
 */
#include "LineBreaks.h"

namespace dovrik {

std::u32string withCrLfBreaks(std::u32string_view text)
{
    std::u32string result;
    result.reserve(text.size());
    bool afterCr = false;
    for (const char32_t ch : text) {
        if (ch == U'\n' || ch == U'\u2029') {
            // CR then U+2029 also gives one pair.
            if (!afterCr)
                result += U'\r';
            result += U'\n';
        } else {
            result += ch;
        }
        afterCr = ch == U'\r';
    }
    return result;
}

} // namespace dovrik
