// PNG output for dovrik-render, through the same safe writer and with the same failure messages as
// the bitmap writer.
#pragma once

#include "common/SafeFileWriter.h"

#include <QImage>

#include <string>

// Throws EFCreateError when the file cannot be created and EWriteError when writing fails; the file
// at path then stays as it was.
void WritePngFile(const QImage& image, const std::string& path, SpecialTarget special);
