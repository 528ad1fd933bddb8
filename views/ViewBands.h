// A render's view painted a band of rows at a time on several threads, each band through the area
// painter, so that the pixels are those of paintView whatever the bands and however many threads.
#pragma once

#include "RenderJob.h"
#include "SafeFileWriter.h"
#include "StereoView.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace dovrik {

struct Banding {
    // Threads in all, the caller's among them.
    std::size_t jobs = 1;
    // Rows in each band but the topmost; 0: as many as make about 4 MB of pixels.
    std::int32_t rows = 0;
};

// The most the bands of an image of size hold at once while it is painted: one on each thread, as
// many again done and waiting for their turn, and the one being taken.
std::size_t bandMemory(QSize size, const Banding& banding);

// Called with the view once it is laid out, its size known, before any of it is painted or any
// memory taken for its pixels; what it throws comes out of the call that was to paint.
using LaidOutCheck = std::function<void(const ViewLayout&)>;

// The image paintView paints for the job, put together from bands. Throws what paintView throws
// and what check throws.
QImage paintViewInBands(const RenderJob& job, const Banding& banding, const LaidOutCheck& check = {});

// Writes the image paintView paints for the job as writeBitmapFile writes it, painting the bottom
// band first, so that only a few bands are ever in memory. Throws what paintView, check and
// writeBitmapFile throw; the file at path then stays as it was.
void writeViewBitmap(const RenderJob& job, const Banding& banding, const std::string& path,
                     SpecialTarget special = SpecialTarget::Refuse, const LaidOutCheck& check = {});

} // namespace dovrik
