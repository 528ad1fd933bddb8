// What every image file format gives: how it writes a view of a render to a file, what of the view
// is held to its size limit and how much memory the writing takes. Each format is a file of its own
// behind this interface; FormatTable lists them.
#pragma once

#include "AreaPainter.h"
#include "PixelSize.h"
#include "RenderJob.h"
#include "SafeFileWriter.h"
#include "ViewBands.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace dovrik {

// One file to write: the render, in the view the format shows, and where it goes.
struct ImageWrite {
    const RenderJob& job;
    const std::string& path;
    // The density the font sizes in points were taken at.
    std::int32_t pixelsPerInch;
    SpecialTarget special;
    Banding banding;
    // Made once the view is laid out, before any of it is painted: the size limit and the memory.
    const LaidOutCheck& checks;
};

// The density a file of a picture width pixels wide says: the write's pixels per inch, or, where
// the settings ask for a print width, the pixels per inch that print it that wide.
std::int32_t fileDensity(const ImageWrite& write, std::int64_t width);

class ImageFormat {
public:
    virtual ~ImageFormat() = default;
    // Renders write.job and writes the file through the safe writer, which replaces it whole or
    // not at all. Throws what painting throws, what write.checks throws, FileCreateError and
    // WriteError; the file then stays as it was.
    virtual void write(const ImageWrite& write) const = 0;
    // Whether the file's pictures are each one eye's (the wiggle GIF's frames, MPO's pictures)
    // rather than the view's: what the format's size limit holds.
    virtual bool picturesOneEye() const { return false; }
    // Whether the file keeps a transparent page transparent; a format that cannot is written on the
    // page's colour.
    virtual bool holdsTransparency() const { return false; }
    // The most that painting and writing view holds at once besides the program's own. By default
    // the bands in flight, and the picture whole and about half as much again, as Qt's encoders and
    // giflib, which take it whole, hold (the palette's copy, the encoder's rows and the encoded
    // bytes; measured on renders of 20 and 200 MB through Qt's encoders).
    virtual std::size_t memory(const ViewPlan& view, const Banding& banding) const;
};

} // namespace dovrik
