#include "ErrorBox.h"

#include "Dialogs.h"
#include "UserMessage.h"

#include <QApplication>
#include <QFileInfo>

namespace dovrik {

QString ApplicationTitle(const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).fileName();
    const QString stem =
        name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return stem.left(1) + stem.mid(1).toLower();
}

void ShowErrorBox(const QString& message)
{
    const QString shown = QString::fromStdString(WithFinalPeriod(message.toStdString()));
    Dialogs().ShowError(QApplication::activeWindow(), QApplication::applicationName(), shown);
}

void Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("予期しないエラー"));
    }
}

} // namespace dovrik
