/*
 * Counts the picture's distinct colours, gives the kept ones it contains their own entries,
 * divides the rest by median cut and maps every pixel through a lookup from colour to entry. The
 * vector of shades is shared working storage: boxes are index ranges into it, and cutting a box
 * sorts only inside its own range, so the other ranges stay valid. Order matters in the last
 * function: kept colours leave the shades before the cut, and nearest entries are sought only once
 * the table is complete.
 */
#include "ReducedPalette.h"

#include "IndexedImage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace dovrik {

namespace {

constexpr std::size_t TableSize = 256;

struct Shade {
    QRgb color;
    std::uint64_t pixels;
};

// Channel 0 is red, 1 green and 2 blue, by shifts of 16, 8 and 0 bits: channel 1 of 0xFF102030 is
// 0x20.
int channel(QRgb color, std::size_t which)
{
    return static_cast<int>((color >> (16 - 8 * which)) & 0xFFU);
}

// The picture's colours with their pixel counts, in the order of their values, so that everything
// after depends on the colours alone.
std::vector<Shade> shadesOf(const QImage& source)
{
    std::unordered_map<QRgb, std::uint64_t> counts;
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        // Runs of one colour are the rule, so a run is counted once.
        for (int x = 0; x < width;) {
            // The top byte is forced to 0xFF here and for the kept colours alike, so that equal
            // colours compare equal as whole values.
            const QRgb color = row[x] | 0xFF000000U;
            int end = x + 1;
            while (end < width && (row[end] | 0xFF000000U) == color)
                ++end;
            counts[color] += static_cast<std::uint64_t>(end - x);
            x = end;
        }
    }
    std::vector<Shade> shades;
    shades.reserve(counts.size());
    for (const auto& [color, pixels] : counts)
        shades.push_back({color, pixels});
    // A hash map has no dependable order, and the binary search for kept colours needs the shades
    // ascending.
    std::sort(shades.begin(), shades.end(), [](const Shade& a, const Shade& b) { return a.color < b.color; });
    return shades;
}

// A run of the shades, with its longest side in colour space.
struct Box {
    // Half open, begin to end, and never empty: meanOf divides by the box's pixel count.
    std::size_t begin;
    std::size_t end;
    std::size_t axis = 0;
    int extent = 0;
    std::uint64_t pixels = 0;
};

Box boxOf(const std::vector<Shade>& shades, std::size_t begin, std::size_t end)
{
    Box box{begin, end};
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        box.pixels += shades[i].pixels;
        for (std::size_t which = 0; which < 3; ++which) {
            const int value = channel(shades[i].color, which);
            low[which] = std::min(low[which], value);
            high[which] = std::max(high[which], value);
        }
    }
    // The strict comparison lets the earlier channel win a tie, red before green before blue. A
    // box of a single colour keeps extent 0, which medianCut takes as not divisible.
    for (std::size_t which = 0; which < 3; ++which)
        if (high[which] - low[which] > box.extent) {
            box.extent = high[which] - low[which];
            box.axis = which;
        }
    return box;
}

// Cut at the pixels' median along the longest side, each half keeping at least one colour.
std::pair<Box, Box> split(std::vector<Shade>& shades, const Box& box)
{
    const auto first = shades.begin() + static_cast<std::ptrdiff_t>(box.begin);
    const auto last = shades.begin() + static_cast<std::ptrdiff_t>(box.end);
    // Equal channel values fall back to the whole colour, so the order, and with it the cut, is
    // the same on every run.
    std::sort(first, last, [axis = box.axis](const Shade& a, const Shade& b) {
        const int left = channel(a.color, axis);
        const int right = channel(b.color, axis);
        return left != right ? left < right : a.color < b.color;
    });
    std::uint64_t below = 0;
    std::size_t cut = box.begin + 1;
    // Stopping one short of the end leaves the upper half a colour. Counts of 5, 1, 1, 1 cut after
    // the first shade, as 2 * 5 reaches 8; counts of 1, 1, 1, 9 never reach half of 12 within the
    // loop and cut before the last.
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
        below += shades[i].pixels;
        cut = i + 1;
        if (2 * below >= box.pixels)
            break;
    }
    return {boxOf(shades, box.begin, cut), boxOf(shades, cut, box.end)};
}

// The median cut aims at the largest error: the box cut next is the one whose colours lie furthest
// apart, where a pixel can stray the most from its box's mean.
std::vector<Box> medianCut(std::vector<Shade>& shades, std::size_t count)
{
    std::vector<Box> boxes;
    if (shades.empty() || count == 0)
        return boxes;
    boxes.push_back(boxOf(shades, 0, shades.size()));
    while (boxes.size() < count) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.extent != b.extent ? a.extent < b.extent : a.pixels < b.pixels;
        });
        // The shades are distinct, so when even the widest box has no extent, each box holds one
        // colour and the table may stay shorter than count.
        if (widest->extent == 0)
            break;
        const auto [low, high] = split(shades, *widest);
        *widest = low;
        // Comes after the assignment through widest, since push_back may reallocate the boxes and
        // invalidate that iterator.
        boxes.push_back(high);
    }
    return boxes;
}

QRgb meanOf(const std::vector<Shade>& shades, const Box& box)
{
    std::array<std::uint64_t, 3> sums{};
    for (std::size_t i = box.begin; i < box.end; ++i)
        for (std::size_t which = 0; which < 3; ++which)
            sums[which] += static_cast<std::uint64_t>(channel(shades[i].color, which)) * shades[i].pixels;
    // Each colour weighs by its pixels, and adding half the divisor rounds to the nearest: a sum
    // of 5 over 2 pixels gives (5 + 1) / 2 = 3.
    std::array<int, 3> mean{};
    for (std::size_t which = 0; which < 3; ++which)
        mean[which] = static_cast<int>((sums[which] + box.pixels / 2) / box.pixels);
    return qRgb(mean[0], mean[1], mean[2]);
}

int distance(QRgb a, QRgb b)
{
    int sum = 0;
    for (std::size_t which = 0; which < 3; ++which) {
        const int step = channel(a, which) - channel(b, which);
        sum += step * step;
    }
    return sum;
}

// The first of the nearest entries.
uchar nearest(const QList<QRgb>& table, QRgb color)
{
    // The table must have an entry. It does whenever a shade is left to map: either kept colours
    // filled it or the cut made at least one box.
    qsizetype best = 0;
    int bestDistance = distance(table[0], color);
    for (qsizetype i = 1; i < table.size() && bestDistance > 0; ++i) {
        const int to = distance(table[i], color);
        if (to < bestDistance) {
            best = i;
            bestDistance = to;
        }
    }
    return static_cast<uchar>(best);
}

} // namespace

QImage reducedIndexed(const QImage& picture, std::span<const QRgb> kept)
{
    std::vector<Shade> shades = shadesOf(picture.convertToFormat(QImage::Format_RGB32));
    std::unordered_map<QRgb, uchar> indexOf;
    QList<QRgb> table;
    for (const QRgb wanted : kept) {
        const QRgb color = wanted | 0xFF000000U;
        const auto found =
            std::lower_bound(shades.begin(), shades.end(), color,
                             [](const Shade& shade, QRgb value) { return shade.color < value; });
        // The emplace stands last so that it runs only for a colour the picture has and the table
        // has room for. It fails for a colour repeated in kept, which therefore gets no second
        // entry.
        if (found != shades.end() && found->color == color &&
            table.size() < static_cast<qsizetype>(TableSize) &&
            indexOf.emplace(color, static_cast<uchar>(table.size())).second)
            table.push_back(color);
    }
    // Kept colours would otherwise pull the means towards themselves and take up boxes. With 3 of
    // them entered, the cut may make up to 253 boxes.
    std::erase_if(shades, [&indexOf](const Shade& shade) { return indexOf.contains(shade.color); });
    for (const Box& box : medianCut(shades, TableSize - static_cast<std::size_t>(table.size())))
        table.push_back(meanOf(shades, box));
    // The search covers kept entries too, so a shade can land on one of those, or on another box's
    // mean, when it is nearer than its own box's.
    for (const Shade& shade : shades)
        indexOf.emplace(shade.color, nearest(table, shade.color));

    // Every colour of the picture has its entry by now.
    return *indexedPixels(picture, table,
                          [&indexOf](QRgb color) -> std::optional<uchar> { return indexOf.at(color); });
}

} // namespace dovrik
