// Where an install puts the files that belong with an executable, found from the executable's real
// file, so that a copy installed under any prefix (and reached through any symbolic link) finds
// them, and a copy that was never installed finds none.
#pragma once

#include <QString>

namespace dovrik {

// The file at pathInPrefix for the executable at executablePath: a relative pathInPrefix starts from
// the parent of the real file's folder (<prefix>/bin/dovrik gives <prefix>/pathInPrefix), an
// absolute one stands as it is. Empty when the executable's real file cannot be found.
QString installedFilePath(const QString& executablePath, const QString& pathInPrefix);

} // namespace dovrik
