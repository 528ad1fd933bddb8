#include "SceneDepths.h"

namespace dovrik {

namespace {

// How much of a pixel of black ink on white is covered, 0 to 1; the mean of the channels, so that
// glyphs antialiased per channel count as much as grey ones.
float coverage(QRgb pixel)
{
    return static_cast<float>(765 - qRed(pixel) - qGreen(pixel) - qBlue(pixel)) / 765.0F;
}

} // namespace

std::vector<float> sceneDepths(PairSource& pair, std::span<const std::int8_t> levels, std::int32_t width,
                               std::int32_t top, std::int32_t rows)
{
    std::vector<float> depths(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows), 0.0F);
    for (const std::int8_t level : levels) {
        const PairPiece ink = pair.levelScene(level, QRect(0, top, width, rows));
        for (std::int32_t y = 0; y < rows; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(ink.image.constScanLine(y));
            float* depth = depths.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            for (std::int32_t x = 0; x < width; ++x)
                if (row[x] != 0xffffffffU)
                    depth[x] += coverage(row[x]) * (static_cast<float>(level) - depth[x]);
        }
    }
    return depths;
}

} // namespace dovrik
