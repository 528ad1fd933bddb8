// The C library's words for an errno value as Dovrik's messages say them, for tests of those
// messages.
#pragma once

#include <locale.h>
#include <string.h>

#include <string>

// The C library's Japanese words for errorNumber, given as japanese, where the machine has them (the
// ja_JP.UTF-8 locale and the C library's translations, which the test set-up installs); its English
// words elsewhere, as Dovrik falls back to them.
inline std::string japaneseReason(const char* japanese, int errorNumber)
{
    const locale_t locale =
        ::newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "ja_JP.UTF-8", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return ::strerrordesc_np(errorNumber);
    const std::string said = ::strerror_l(errorNumber, locale);
    ::freelocale(locale);
    return said == japanese ? said : ::strerrordesc_np(errorNumber);
}
