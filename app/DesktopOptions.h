// The desktop program's own command-line options, beside the ones Qt takes (-style, -platform…).
#pragma once

#include "Language.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dovrik {

// Arguments the program cannot start with: which rule they break and what they break it with. The
// words come later, from desktopOptionErrorText, once the run's language is known, which --lang
// among these very arguments may choose.
struct DesktopOptionError {
    enum class Kind {
        UnknownOptions,     // each name, without its dashes, in the order given
        MissingValue,       // the option as written, last on the line
        UnexpectedValue,    // the option that takes none, written before its '='
        UnexpectedArgument, // the first argument that is no option
        EmptySettingsName,  // nothing
        UnknownLanguage,    // the value of --lang
    };
    Kind kind;
    QStringList what;

    friend bool operator==(const DesktopOptionError&, const DesktopOptionError&) = default;
};

struct DesktopOptions {
    QString settingsPath; // empty: the usual place
    // --lang: the language of this run whatever the user's UI languages; nothing when not given.
    // Taken also when another argument is wrong, so that the error speaks the language asked for.
    std::optional<Language> language;
    std::optional<DesktopOptionError> error; // nothing when the arguments were understood
};

// Reads arguments, the program's name first; --help and --version are known, and answered by
// helpOrVersionText. An option is written with one dash or two ("-settings", "--settings"), and
// its value as the next argument or after '=' ("--settings=FILE"); "--" ends them. Qt's own
// options count as unknown here, so the program reads them only after QApplication has taken them
// out.
DesktopOptions parseDesktopOptions(const QStringList& arguments);

// The usage for --help or -h, else "dovrik <version>" for --version, else nothing. The arguments may
// still hold Qt's options, so that both answer before Qt looks for a display.
QString helpOrVersionText(const QStringList& arguments);

// What --help prints, in the language of the translation loaded.
QString desktopUsage();

// The sentence that says what is wrong, in the language of the translation loaded.
QString desktopOptionErrorText(const DesktopOptionError& error);

} // namespace dovrik
