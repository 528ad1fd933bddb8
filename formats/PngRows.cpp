#include "PngRows.h"

#include <algorithm>
#include <cstdlib>

namespace dovrik {

namespace {

std::size_t fibonacciSlot(QRgb colour)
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

// Inline, for PaletteRows asks the set at every run of a colour, three pixels long on average in a
// rendered text: the calls alone took a sixth of a PNG's time.
inline std::size_t ColourSet::slotOf(QRgb colour) const
{
    std::size_t slot = fibonacciSlot(colour);
    while (slots_[slot] != colour && slots_[slot] != 0)
        slot = (slot + 1) % slots_.size();
    return slot;
}

inline std::optional<std::uint8_t> ColourSet::add(QRgb colour)
{
    const std::size_t slot = slotOf(colour);
    if (slots_[slot] == colour)
        return numbers_[slot];
    if (colours_.size() == PngPaletteSize)
        return std::nullopt;
    slots_[slot] = colour;
    numbers_[slot] = static_cast<std::uint8_t>(colours_.size());
    colours_.push_back(colour);
    return numbers_[slot];
}

bool ColourSet::add(std::span<const QRgb> colours)
{
    return std::all_of(colours.begin(), colours.end(),
                       [this](QRgb colour) { return add(colour).has_value(); });
}

std::uint8_t ColourSet::indexOf(QRgb colour) const
{
    return numbers_[slotOf(colour)];
}

PaletteRows::PaletteRows(std::int32_t width, std::span<const QRgb> known) : width_(width)
{
    colours_.add(known);
}

bool PaletteRows::encode(const QImage& pixels, int from, int to, std::vector<std::uint8_t>& out)
{
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(to - from) * rowBytes());
    std::uint8_t* next = out.data() + start;
    for (int y = from; y < to; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        *next++ = 0;
        // Runs of one colour, the page above all, are most of a render: the set is asked once a run.
        QRgb last = 0;
        std::uint8_t index = 0;
        for (int x = 0; x < width_; ++x) {
            if (row[x] != last) {
                const std::optional<std::uint8_t> number = colours_.add(row[x]);
                if (!number)
                    return false;
                last = row[x];
                index = *number;
            }
            *next++ = index;
        }
    }
    return true;
}

Renumbering PaletteRows::numbersIn(const ColourSet& palette) const
{
    Renumbering numbers{};
    for (std::size_t number = 0; number < colours().size(); ++number)
        numbers[number] = palette.indexOf(colours()[number]);
    return numbers;
}

void PaletteRows::renumber(std::span<std::uint8_t> rows, const Renumbering& numbers) const
{
    // A band that brought its colours first, the top one above all, is numbered as the palette is.
    bool same = true;
    for (std::size_t number = 0; number < colours().size(); ++number)
        same = same && numbers[number] == number;
    if (same)
        return;
    for (std::size_t row = 0; row < rows.size(); row += rowBytes())
        for (std::size_t at = row + 1; at < row + rowBytes(); ++at)
            rows[at] = numbers[rows[at]];
}

void RgbRows::encode(const QImage& pixels, int from, int to, std::vector<std::uint8_t>& out) const
{
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(to - from) * rowBytes());
    std::uint8_t* next = out.data() + start;
    for (int y = from; y < to; ++y)
        next = encodeRow(reinterpret_cast<const QRgb*>(pixels.constScanLine(y)),
                         y > 0 ? reinterpret_cast<const QRgb*>(pixels.constScanLine(y - 1)) : nullptr, next);
}

std::uint8_t* RgbRows::encodeRow(const QRgb* row, const QRgb* above, std::uint8_t* target) const
{
    const std::size_t n = channels_;
    const auto samples = static_cast<std::size_t>(width_) * n;
    std::vector<int> current(samples);
    std::vector<int> previous(samples, 0);
    const auto split = [n](QRgb pixel, int* into) {
        into[0] = qRed(pixel);
        into[1] = qGreen(pixel);
        into[2] = qBlue(pixel);
        if (n == 4)
            into[3] = qAlpha(pixel);
    };
    for (std::size_t x = 0; x < static_cast<std::size_t>(width_); ++x) {
        split(row[x], &current[n * x]);
        if (above)
            split(above[x], &previous[n * x]);
    }
    // None, Sub, Up, Average, Paeth, as PNG numbers them; the bytes before the row's first pixel
    // count as 0.
    std::array<std::vector<std::uint8_t>, 5> filtered;
    std::array<std::uint64_t, 5> cost{};
    for (std::size_t type = 0; type < filtered.size(); ++type) {
        std::vector<std::uint8_t>& bytes = filtered[type];
        bytes.resize(samples);
        for (std::size_t i = 0; i < samples; ++i) {
            const int left = i >= n ? current[i - n] : 0;
            const int up = previous[i];
            const int upLeft = i >= n ? previous[i - n] : 0;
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
