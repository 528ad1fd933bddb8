#include "Translation.h"

#include <QTranslator>

#include <optional>

namespace dovrik {

namespace {

std::optional<QTranslator>& translator()
{
    static std::optional<QTranslator> instance;
    return instance;
}

Language& loadedLanguage()
{
    static Language language = Language::Japanese;
    return language;
}

} // namespace

QTranslator& loadTranslation(Speaker speaker, Language language)
{
    // A fresh one each time; the one it replaces leaves the application's translators as it goes.
    QTranslator& loaded = translator().emplace();
    loadedLanguage() = language;
    const bool needed = language == Language::English || speaker == Speaker::RenderTool;
    // The files are compiled into this library; failing to load one is a build fault, and the
    // sources still read as a whole language.
    if (needed)
        (void)loaded.load(language == Language::English ? QStringLiteral(":/i18n/dovrik_en.qm")
                                                        : QStringLiteral(":/i18n/dovrik_ja.qm"));
    return loaded;
}

Language translationLanguage()
{
    return loadedLanguage();
}

QString dovrikText(const char* context, const char* source)
{
    const QString translated = translator() ? translator()->translate(context, source) : QString();
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

} // namespace dovrik
