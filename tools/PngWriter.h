// PNG output for dovrik-render, with the same failure messages as the bitmap writer.
#pragma once

#include <QImage>

#include <string>

// Throws EFCreateError when the file cannot be created and EWriteError when writing fails.
void WritePngFile(const QImage& image, const std::string& path);
