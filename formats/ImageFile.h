// Image files of a render in the formats export and dovrik-render write, through the safe writer.
#pragma once

#include "ImageFileFormat.h"
#include "MemoryBudget.h"
#include "RenderJob.h"
#include "SafeFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dovrik {

// The format an extension (without its dot, in any letter case) names in the format table; nothing
// for any other.
std::optional<ImageFileFormat> formatForExtension(std::string_view extension);

// By the extension, as formatForExtension reads it; a name without a known one is Bmp.
ImageFileFormat formatForPath(std::string_view path);

// Renders the job (in cross-eyed order for the crossed formats, Jps and Pns, each eye alone for Gif
// and Mpo, else in its view mode) on jobs threads in all (at most MaxImageThreads), and writes the
// image to path in format, as the format table's writer of format writes it; JPEG (and MPO's
// pictures) at quality 95, GIF at the settings' wiggleMs. Bitmaps and PNG files are painted and
// written a band at a time; the JPEG and GIF encoders take the image whole. PNG and JPEG (and so
// PNS, JPS and MPO) say pixelsPerInch, the density the settings' font sizes in points were taken at,
// so that a print is as large as those sizes say; the bitmap's density fields stay 0, and a GIF has
// none. The file is replaced whole or not at all; special says what a pipe or a device at path gets.
// Throws what paintView throws, FormatSizeError for a picture (one eye's for Gif and Mpo) larger than
// format holds, found once the text is laid out and before any of it is painted, and FileCreateError
// or WriteError as the bitmap writer does; the file at path then stays as it was.
//
// With a budget, the memory the image takes while it is painted and written is reserved from it once
// the image's size is known and before any of it is painted, waiting until the budget has room: the
// images of threads that share the budget never hold more than it together, but for one image that
// alone needs more, which is made while no other holds any.
// The most threads one image paints on, whatever jobs says: each holds its fonts, its glyphs and its
// bands, about 12 MB (measured with 1 to 15 threads on the 100,000-character benchmark text, PNG
// files the most), and 8 of them keep that within 96 MiB. Painting and compressing a large image on
// 8 threads takes within a fifth of what it takes on 15.
inline constexpr std::size_t MaxImageThreads = 8;

void writeImageFile(const RenderJob& job, ImageFileFormat format, const std::string& path,
                    std::int32_t pixelsPerInch, SpecialTarget special = SpecialTarget::Refuse,
                    std::size_t jobs = 1, MemoryBudget* budget = nullptr);

} // namespace dovrik
