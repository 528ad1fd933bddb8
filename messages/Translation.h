// The translation of Dovrik's texts that a run speaks. The texts of the windows and of their
// messages, and the desktop program's usage and option messages, are written in Japanese,
// dovrik-render's own texts in English; each program loads the one translation that turns its
// sources into the language chosen for the run, and every text, tr() in the windows and
// dovrikText() outside them, goes through it.
#pragma once

#include "Language.h"

#include <QString>

class QTranslator;

namespace dovrik {

enum class Speaker { Windows, RenderTool };

// Loads the translation speaker needs for language into the process's one translator, in place of
// any loaded before, and returns it for QCoreApplication::installTranslator. The windows speaking Japanese
// need none: their texts, and the messages in the words the windows always had, are the sources.
QTranslator& loadTranslation(Speaker speaker, Language language);

// The language loadTranslation last loaded, Japanese before the first; texts that come from elsewhere
// (the C library's error texts) follow it.
Language translationLanguage();

// source (a text of context) in the language loaded, or as it stands when no translation has it.
// Usable before an application object exists, for messages about the command line.
QString dovrikText(const char* context, const char* source);

} // namespace dovrik
