#include "ErrorBox.h"

#include "Dialogs.h"
#include "ErrorText.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <new>

namespace dovrik {

QString applicationTitle(const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).fileName();
    // A name without a dot is kept whole; one that starts with a dot gives an empty title.
    const QString stem =
        name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return stem.left(1) + stem.mid(1).toLower();
}

void showErrorBox(UserDialogs& dialogs, const QString& message)
{
    const QString shown = QString::fromStdString(withFinalPeriod(message.toStdString()));
    // Also on standard error, where a terminal or a session log keeps it after the box is gone; each
    // line with the program's name, as a log reader expects.
    for (const QString& line : shown.split(u'\n'))
        std::fprintf(stderr, "%s: %s\n", QApplication::applicationName().toLocal8Bit().constData(),
                     line.toLocal8Bit().constData());
    if (!dialogs.closedForTermination())
        dialogs.showError(QApplication::activeWindow(), QApplication::applicationName(), shown);
}

void showCurrentException(UserDialogs& dialogs)
{
    showErrorBox(dialogs, QString::fromStdString(boxText(currentErrorMessage())));
}

void guarded(UserDialogs& dialogs, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        // The exception is still being handled here, which currentErrorText relies on.
        showCurrentException(dialogs);
    }
}

} // namespace dovrik
