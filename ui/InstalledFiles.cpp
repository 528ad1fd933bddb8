#include "InstalledFiles.h"

#include <QDir>
#include <QFileInfo>

namespace dovrik {

QString installedFilePath(const QString& executablePath, const QString& pathInPrefix)
{
    const QString realExecutable = QFileInfo(executablePath).canonicalFilePath();
    if (realExecutable.isEmpty())
        return {};
    // The folder is canonical, so ".." is its real parent and may be cleaned away as text.
    const QDir prefix(QFileInfo(realExecutable).absoluteDir().filePath(QStringLiteral("..")));
    return QDir::cleanPath(prefix.filePath(pathInPrefix));
}

} // namespace dovrik
