// PNG output for dovrik-render, through the same safe writer and with the same failure messages as
// the bitmap writer.
#pragma once

#include "SafeFileWriter.h"

#include <QImage>

#include <string>

namespace dovrik {

// Throws FileCreateError when the file cannot be created and WriteError when writing fails; the file
// at path then stays as it was.
void writePngFile(const QImage& image, const std::string& path, SpecialTarget special);

} // namespace dovrik
