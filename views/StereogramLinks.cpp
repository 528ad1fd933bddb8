#include "StereogramLinks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace dovrik {

namespace {

constexpr std::int32_t NoPartner = -1;
constexpr double Infinity = std::numeric_limits<double>::infinity();

std::int32_t checkedSubpixels(std::span<const float> levels, const StereogramRowShape& shape,
                              std::span<std::int32_t> roots)
{
    if (shape.width < 1 || shape.oversampling < 1)
        throw std::invalid_argument("linkStereogramRow: the row has no pixels or no subpixels");
    // Written to be false for NaN as well.
    if (!(shape.pagePeriod > 0) || !std::isfinite(shape.pagePeriod) || !(shape.levelStep >= 0) ||
        !std::isfinite(shape.levelStep))
        throw std::invalid_argument("linkStereogramRow: the page period or the level step is out of range");
    const std::int64_t subpixels = std::int64_t{shape.width} * shape.oversampling;
    if (subpixels > std::numeric_limits<std::int32_t>::max())
        throw std::invalid_argument("linkStereogramRow: the row has too many subpixels");
    if (levels.size() != static_cast<std::size_t>(shape.width) ||
        roots.size() != static_cast<std::size_t>(subpixels))
        throw std::invalid_argument("linkStereogramRow: the levels or the roots do not fit the row");
    return static_cast<std::int32_t>(subpixels);
}

// The separation of a point at level as it is viewed, in subpixels, rounded with halves up as
// std::lround rounds positive ones but without its library call; 0 when the point links nothing. A
// separation that rounds to the row's length has no room in it, and refusing it first keeps the
// conversion in range.
std::int32_t linkSeparation(float level, const StereogramRowShape& shape, std::int32_t subpixels)
{
    if (!std::isfinite(level))
        return 0;
    const double change = double{level} * shape.levelStep;
    const double pixels = shape.crossed ? shape.pagePeriod + change : shape.pagePeriod - change;
    const double separation = pixels * shape.oversampling;
    if (!(separation >= 0.5) || !(separation < subpixels - 0.5))
        return 0;
    // Positive here, where adding a half and truncating rounds; std::lround is a library call on
    // processors without SSE4.1, in the loop every subpixel goes through.
    return static_cast<std::int32_t>(separation + 0.5); // NOLINT(bugprone-incorrect-roundings)
}

// The separation in subpixels that the point would have in parallel viewing, which hiding is worked out
// on for both viewings: crossed viewing's separation is 2 × pagePeriod less it, so the eyes' rays are
// the same lines in it. A pixel without a surface is infinitely far, behind everything.
double parallelSeparation(float level, const StereogramRowShape& shape)
{
    if (!std::isfinite(level))
        return Infinity;
    return (shape.pagePeriod - double{level} * shape.levelStep) * shape.oversampling;
}

// The first subpixel of [first, last] above bound, last + 1 when there is none. Subpixels are never
// negative, so truncation stands for std::floor, which without SSE4.1 is a slow call.
std::int32_t firstAbove(double bound, std::int32_t first, std::int32_t last)
{
    if (!(bound >= first))
        return first;
    if (!(bound < last))
        return last + 1;
    return static_cast<std::int32_t>(bound) + 1;
}

// The last subpixel of [first, last] below bound, first - 1 when there is none.
std::int32_t lastBelow(double bound, std::int32_t first, std::int32_t last)
{
    if (!(bound > first))
        return first - 1;
    if (bound > last)
        return last;
    const auto whole = static_cast<std::int32_t>(bound);
    return whole < bound ? whole : whole - 1;
}

// A row of one level has every link of one separation and nothing hidden, so the colours repeat with
// that period both ways from the middle.
void linkFlatRow(std::int32_t separation, std::int32_t middle, std::span<std::int32_t> roots)
{
    const auto subpixels = static_cast<std::int32_t>(roots.size());
    std::int32_t* root = roots.data();
    for (std::int32_t x = middle; x < subpixels; ++x)
        root[x] = separation > 0 && x - separation >= middle ? root[x - separation] : x;
    for (std::int32_t x = middle - 1; x >= 0; --x)
        root[x] = separation > 0 && x + separation < subpixels ? root[x + separation] : x;
}

} // namespace

void linkStereogramRow(std::span<const float> levels, const StereogramRowShape& shape,
                       std::span<std::int32_t> roots, StereogramScratch& scratch)
{
    const std::int32_t subpixels = checkedSubpixels(levels, shape, roots);
    const std::int32_t perPixel = shape.oversampling;
    const std::int32_t width = shape.width;
    const std::int32_t middle = subpixels / 2 / perPixel * perPixel;

    // Text rows are mostly page: every level equal (NaN never is) needs neither hiding nor settling.
    if (std::all_of(levels.begin(), levels.end(), [&](float each) { return each == levels.front(); })) {
        linkFlatRow(linkSeparation(levels.front(), shape, subpixels), middle, roots);
        return;
    }

    // In (subpixel, parallel separation), an eye's ray through the point (X, s) is a line of slope ±2
    // (that eye's image X ∓ s / 2 stays put along it), nearer the eyes where s is smaller. A pixel q
    // hides X from the eye on its side when its separation lies on or under that line at q's subpixel
    // nearest to X, t subpixels away: sp(q) <= s - 2t. A ray that only grazes q counts, since that
    // eye's image of X is then q's image too, which q's nearer link takes. Over every q right of X that
    // is min(sp(q) + 2 × firstSubpixel(q)) - 2X <= s, and over every q left of it
    // min(sp(q) - 2 × lastSubpixel(q)) + 2X <= s: running minimums make each pixel's test O(1)
    // whatever the reach of its rays.
    const float* level = levels.data();
    scratch.parallelSeparations_.resize(static_cast<std::size_t>(width));
    scratch.nearestOnRight_.resize(static_cast<std::size_t>(width));
    double* parallel = scratch.parallelSeparations_.data();
    double* nearestOnRight = scratch.nearestOnRight_.data();
    double nearestFromHere = Infinity;
    for (std::int32_t p = width - 1; p >= 0; --p) {
        nearestOnRight[p] = nearestFromHere;
        parallel[p] = parallelSeparation(level[p], shape);
        nearestFromHere = std::min(nearestFromHere, parallel[p] + 2.0 * (p * perPixel));
    }

    std::vector<StereogramScratch::LinkRun>& runs = scratch.runs_;
    runs.clear();
    double nearestOnLeft = Infinity;
    for (std::int32_t p = 0; p < width; ++p) {
        const double ownSeparation = parallel[p];
        const std::int32_t separation = linkSeparation(level[p], shape, subpixels);
        if (separation > 0) {
            const std::int32_t firstSubpixel = p * perPixel;
            const std::int32_t lastSubpixel = firstSubpixel + perPixel - 1;
            // Seen by the eye whose rays run left where nearestOnLeft + 2X > s, by the other where
            // nearestOnRight - 2X > s. Halving is exact in binary floating point.
            const std::int32_t firstSeen =
                firstAbove((ownSeparation - nearestOnLeft) * 0.5, firstSubpixel, lastSubpixel);
            const std::int32_t lastSeen =
                lastBelow((nearestOnRight[p] - ownSeparation) * 0.5, firstSubpixel, lastSubpixel);
            const std::int32_t half = (separation + (separation & shape.row & 1)) / 2;
            const std::int32_t firstLeft = std::max(firstSeen - half, 0);
            const std::int32_t lastLeft = std::min(lastSeen - half, subpixels - 1 - separation);
            if (firstLeft <= lastLeft) {
                if (!runs.empty() && runs.back().separation == separation &&
                    runs.back().lastLeft + 1 == firstLeft)
                    runs.back().lastLeft = lastLeft;
                else
                    runs.push_back({separation, firstLeft, lastLeft});
            }
        }
        nearestOnLeft = std::min(nearestOnLeft, ownSeparation - 2.0 * (p * perPixel + perPixel - 1));
    }

    // Nearest surfaces first, each link made only where both its ends are still free: a link is left
    // out only for a nearer one that is kept, whatever the order of the points, and no chain is ever
    // cut. Links of one separation never share an end, so ties need no order.
    const auto nearer = [&](const StereogramScratch::LinkRun& a, const StereogramScratch::LinkRun& b) {
        return shape.crossed ? a.separation > b.separation : a.separation < b.separation;
    };
    if (!std::is_sorted(runs.begin(), runs.end(), nearer))
        std::sort(runs.begin(), runs.end(), nearer);
    scratch.leftPartners_.assign(static_cast<std::size_t>(subpixels), NoPartner);
    scratch.rightPartners_.assign(static_cast<std::size_t>(subpixels), NoPartner);
    std::int32_t* leftPartner = scratch.leftPartners_.data();
    std::int32_t* rightPartner = scratch.rightPartners_.data();
    for (const StereogramScratch::LinkRun& run : runs) {
        for (std::int32_t left = run.firstLeft; left <= run.lastLeft; ++left) {
            const std::int32_t right = left + run.separation;
            if (rightPartner[left] == NoPartner && leftPartner[right] == NoPartner) {
                rightPartner[left] = right;
                leftPartner[right] = left;
            }
        }
    }

    std::int32_t* root = roots.data();
    for (std::int32_t x = middle; x < subpixels; ++x)
        root[x] = leftPartner[x] >= middle ? root[leftPartner[x]] : x;
    for (std::int32_t x = middle - 1; x >= 0; --x)
        root[x] = rightPartner[x] != NoPartner ? root[rightPartner[x]] : x;
}

} // namespace dovrik
