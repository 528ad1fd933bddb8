// The desktop program's own command-line options, beside the ones Qt takes (-style, -platform…).
#pragma once

#include "Language.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dovrik {

struct DesktopOptions {
    QString settingsPath; // empty: the usual place
    // --lang: the language of this run whatever the user's UI languages; nothing when not given.
    std::optional<Language> language;
    QString error;        // empty when the arguments were understood
};

// Reads arguments, the program's name first; --help and --version are known, and answered by
// helpOrVersionText. Options may be written "--settings FILE" or
// "--settings=FILE"; "--" ends them. Qt's own options count as unknown here, so the program reads
// them only after QApplication has taken them out.
DesktopOptions parseDesktopOptions(const QStringList& arguments);

// The usage for --help or -h, else "dovrik <version>" for --version, else nothing. The arguments may
// still hold Qt's options, so that both answer before Qt looks for a display.
QString helpOrVersionText(const QStringList& arguments);

extern const char* const DesktopUsage;

} // namespace dovrik
