// Which language Dovrik speaks: Japanese, its source texts, or English. Both programs choose the
// same way, from the user's UI languages, so that the windows and dovrik-render agree.
#pragma once

#include <QStringList>
#include <QStringView>

#include <optional>

namespace dovrik {

enum class Language { Japanese, English };

// The first of uiLanguages (BCP 47 names, most wanted first, as QLocale::uiLanguages gives them)
// that Dovrik has. A list without either falls back to English, since a user who asked for another
// language reads English more often than Japanese; the C and POSIX locales, and no list at all,
// give Japanese, the texts as they stand in the source.
Language languageFor(const QStringList& uiLanguages);

// The language a --lang value names: "ja" or "en", in any letter case; nothing for any other.
std::optional<Language> languageNamed(QStringView name);

} // namespace dovrik
