#include "PngRows.h"

#include <algorithm>
#include <cstdlib>

namespace dovrik {

namespace {

std::size_t slotOf(QRgb colour)
{
    // Fibonacci hashing: the colours of a render differ in their low bits as much as in their high.
    return static_cast<std::size_t>((std::uint64_t{colour} * 0x9E3779B97F4A7C15ULL) >> 55);
}

static_assert(std::size_t{1} << (64 - 55) == 2 * PngPaletteSize);

int paeth(int left, int above, int aboveLeft)
{
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toAboveLeft = std::abs(estimate - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft)
        return left;
    return toAbove <= toAboveLeft ? above : aboveLeft;
}

} // namespace

bool ColourSet::insert(QRgb colour)
{
    for (std::size_t slot = slotOf(colour);; slot = (slot + 1) % slots_.size()) {
        if (slots_[slot] == colour)
            return true;
        if (slots_[slot] == 0) {
            if (colours_.size() == PngPaletteSize)
                return false;
            slots_[slot] = colour;
            colours_.push_back(colour);
            return true;
        }
    }
}

bool ColourSet::add(const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        QRgb last = 0;
        for (int x = 0; x < width; ++x) {
            // Runs of one colour, the page above all, are most of a render.
            if (row[x] == last)
                continue;
            last = row[x];
            if (!insert(last))
                return false;
        }
    }
    return true;
}

bool ColourSet::add(std::span<const QRgb> colours)
{
    return std::all_of(colours.begin(), colours.end(), [this](QRgb colour) { return insert(colour); });
}

PngRowEncoder::PngRowEncoder(std::int32_t width, std::vector<QRgb> palette)
    : width_(width), palette_(std::move(palette))
{
    for (std::size_t index = 0; index < palette_.size(); ++index) {
        std::size_t slot = slotOf(palette_[index]);
        while (slots_[slot].first != 0)
            slot = (slot + 1) % slots_.size();
        slots_[slot] = {palette_[index], static_cast<std::uint8_t>(index)};
    }
}

std::size_t PngRowEncoder::rowBytes() const
{
    return 1 + static_cast<std::size_t>(width_) * (indexed() ? 1 : 3);
}

std::uint8_t PngRowEncoder::indexOf(QRgb colour) const
{
    std::size_t slot = slotOf(colour);
    while (slots_[slot].first != colour)
        slot = (slot + 1) % slots_.size();
    return slots_[slot].second;
}

void PngRowEncoder::encode(const QImage& pixels, int from, int to, std::vector<std::uint8_t>& out) const
{
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(to - from) * rowBytes());
    std::uint8_t* next = out.data() + start;
    for (int y = from; y < to; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        if (indexed()) {
            *next++ = 0;
            QRgb last = 0;
            std::uint8_t index = 0;
            for (int x = 0; x < width_; ++x) {
                if (row[x] != last) {
                    last = row[x];
                    index = indexOf(last);
                }
                *next++ = index;
            }
            continue;
        }
        next = encodeRgb(row, y > 0 ? reinterpret_cast<const QRgb*>(pixels.constScanLine(y - 1)) : nullptr,
                         next);
    }
}

std::uint8_t* PngRowEncoder::encodeRgb(const QRgb* row, const QRgb* above, std::uint8_t* target) const
{
    const auto samples = static_cast<std::size_t>(width_) * 3;
    std::vector<int> current(samples);
    std::vector<int> previous(samples, 0);
    for (std::size_t x = 0; x < static_cast<std::size_t>(width_); ++x) {
        current[3 * x] = qRed(row[x]);
        current[3 * x + 1] = qGreen(row[x]);
        current[3 * x + 2] = qBlue(row[x]);
        if (above) {
            previous[3 * x] = qRed(above[x]);
            previous[3 * x + 1] = qGreen(above[x]);
            previous[3 * x + 2] = qBlue(above[x]);
        }
    }
    // None, Sub, Up, Average, Paeth, as PNG numbers them; the bytes before the row's first pixel
    // count as 0.
    std::array<std::vector<std::uint8_t>, 5> filtered;
    std::array<std::uint64_t, 5> cost{};
    for (std::size_t type = 0; type < filtered.size(); ++type) {
        std::vector<std::uint8_t>& bytes = filtered[type];
        bytes.resize(samples);
        for (std::size_t i = 0; i < samples; ++i) {
            const int left = i >= 3 ? current[i - 3] : 0;
            const int up = previous[i];
            const int upLeft = i >= 3 ? previous[i - 3] : 0;
            const int predicted = type == 0   ? 0
                                  : type == 1 ? left
                                  : type == 2 ? up
                                  : type == 3 ? (left + up) / 2
                                              : paeth(left, up, upLeft);
            bytes[i] = static_cast<std::uint8_t>(current[i] - predicted);
            // The sum of the bytes read as signed: small differences either way cost little.
            cost[type] +=
                static_cast<std::uint64_t>(std::abs(static_cast<int>(static_cast<std::int8_t>(bytes[i]))));
        }
    }
    const auto best = static_cast<std::size_t>(std::min_element(cost.begin(), cost.end()) - cost.begin());
    *target++ = static_cast<std::uint8_t>(best);
    return std::copy(filtered[best].begin(), filtered[best].end(), target);
}

} // namespace dovrik
