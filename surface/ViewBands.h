// A render's view painted a band of rows at a time on several threads, each band through the area
// painter, so that the pixels are those of paintView whatever the bands and however many threads.
#pragma once

#include "RenderSettings.h"
#include "SafeFileWriter.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>

namespace dovrik {

struct Banding {
    // Threads in all, the caller's among them.
    std::size_t jobs = 1;
    // Rows in each band but the topmost; 0: as many as make about 4 MB of pixels.
    std::int32_t rows = 0;
};

// The image paintView paints for settings, put together from bands. Throws what paintView throws.
QImage paintViewInBands(const RenderSettings& settings, const Banding& banding);

// Writes the image paintView paints for settings as writeBitmapFile writes it, painting the bottom
// band first, so that only a few bands are ever in memory. Throws what paintView and writeBitmapFile
// throw; the file at path then stays as it was.
void writeViewBitmap(const RenderSettings& settings, const Banding& banding, const std::string& path,
                     SpecialTarget special = SpecialTarget::Refuse);

} // namespace dovrik
