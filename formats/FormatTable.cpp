#include "FormatTable.h"

#include "BmpFormat.h"
#include "JpegFormat.h"
#include "MpoFormat.h"
#include "PngFormat.h"
#include "WiggleGifFormat.h"

#include <QtGlobal>

#include <algorithm>

namespace dovrik {

namespace {

// 65,500 pixels a side for JPEG (the most libjpeg encodes, a little under the 65,535 its 16-bit
// fields hold), 1,000,000 for PNG (the most libpng writes unless told otherwise, where the format
// holds 2^31 - 1), 65,535 for GIF (its 16-bit fields); a bitmap's 32-bit fields hold any image the
// size limit admits.
constexpr std::int64_t LargestJpegSide = 65500;
constexpr std::int64_t LargestPngSide = 1000000;
constexpr std::int64_t LargestGifSide = 65535;

const BmpFormat bmp;
const PngFormat png;
const JpegFormat jpeg;
const WiggleGifFormat wiggleGif;
const MpoFormat mpo;

// PNG comes first in the dialog, as the lossless format most programs take.
const std::array<FormatRow, 7> rows{{
    {.format = ImageFileFormat::Bmp,
     .name = "bmp",
     .extensions = {"bmp"},
     .caption = QT_TRANSLATE_NOOP("dovrik::ExportTarget", "ビットマップ"),
     .dialogPosition = 2,
     .displayName = "BMP",
     .crossed = false,
     .largestSide = 0,
     .writer = bmp},
    {.format = ImageFileFormat::Png,
     .name = "png",
     .extensions = {"png"},
     .caption = QT_TRANSLATE_NOOP("dovrik::ExportTarget", "PNG 画像"),
     .dialogPosition = 0,
     .displayName = "PNG",
     .crossed = false,
     .largestSide = LargestPngSide,
     .writer = png},
    {.format = ImageFileFormat::Jpeg,
     .name = "jpeg",
     .extensions = {"jpg", "jpeg"},
     .caption = QT_TRANSLATE_NOOP("dovrik::ExportTarget", "JPEG 画像"),
     .dialogPosition = 1,
     .displayName = "JPEG",
     .crossed = false,
     .largestSide = LargestJpegSide,
     .writer = jpeg},
    {.format = ImageFileFormat::Jps,
     .name = "jps",
     .extensions = {"jps"},
     .caption = QT_TRANSLATE_NOOP("dovrik::ExportTarget", "JPS ステレオ画像"),
     .dialogPosition = 3,
     .displayName = "JPS",
     .crossed = true,
     .largestSide = LargestJpegSide,
     .writer = jpeg},
    {.format = ImageFileFormat::Pns,
     .name = "pns",
     .extensions = {"pns"},
     .caption = QT_TRANSLATE_NOOP("dovrik::ExportTarget", "PNS ステレオ画像"),
     .dialogPosition = 4,
     .displayName = "PNS",
     .crossed = true,
     .largestSide = LargestPngSide,
     .writer = png},
    {.format = ImageFileFormat::Gif,
     .name = "gif",
     .extensions = {"gif"},
     .caption = QT_TRANSLATE_NOOP("dovrik::ExportTarget", "ウィグル GIF アニメーション"),
     .dialogPosition = 5,
     .displayName = "GIF",
     .crossed = false,
     .largestSide = LargestGifSide,
     .writer = wiggleGif},
    {.format = ImageFileFormat::Mpo,
     .name = "mpo",
     .extensions = {"mpo"},
     .caption = QT_TRANSLATE_NOOP("dovrik::ExportTarget", "MPO ステレオ画像"),
     .dialogPosition = 6,
     .displayName = "MPO",
     .crossed = false,
     .largestSide = LargestJpegSide,
     .writer = mpo},
}};

} // namespace

std::span<const FormatRow> formatTable()
{
    return rows;
}

const FormatRow& formatRow(ImageFileFormat format)
{
    return *std::find_if(rows.begin(), rows.end(),
                         [format](const FormatRow& row) { return row.format == format; });
}

} // namespace dovrik
