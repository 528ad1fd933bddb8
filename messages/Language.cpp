#include "Language.h"

namespace dovrik {

namespace {

// The primary subtag: "en" of "en-Latn-US", "ja" of "ja_JP".
QStringView primaryLanguage(QStringView name)
{
    const qsizetype end =
        name.indexOf(QLatin1Char('-')) >= 0 ? name.indexOf(QLatin1Char('-')) : name.indexOf(QLatin1Char('_'));
    return end < 0 ? name : name.first(end);
}

} // namespace

Language languageFor(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return Language::Japanese;
    for (const QString& entry : uiLanguages) {
        // Qt names the C and POSIX locales "C"; a session that sets nothing runs in it.
        if (entry == u"C" || entry == u"POSIX")
            return Language::Japanese;
        if (const std::optional<Language> known = languageNamed(primaryLanguage(entry)))
            return *known;
    }
    return Language::English;
}

std::optional<Language> languageNamed(QStringView name)
{
    if (name.compare(u"ja", Qt::CaseInsensitive) == 0)
        return Language::Japanese;
    if (name.compare(u"en", Qt::CaseInsensitive) == 0)
        return Language::English;
    return std::nullopt;
}

} // namespace dovrik
