// Which subpixels of one row of an autostereogram must share a colour for the eyes to fuse the row's
// depth levels: hidden surfaces removed, links between near and far surfaces settled for the nearer,
// colours spread from the middle. Plain C++, without Qt, so that it is tested and timed without a
// display.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dovrik {

// The shape of one row of an autostereogram.
struct StereogramRowShape {
    // Picture pixels in the row, 1 or more.
    std::int32_t width = 0;
    // Subpixels per pixel, 1 or more. Separations are rounded to subpixels, so that a fractional level
    // shows as a fraction of a pixel of depth instead of a band.
    std::int32_t oversampling = 8;
    // The separation, in pixels, of the page's points (level 0); finite and above 0.
    double pagePeriod = 0;
    // How much one level changes the separation, in pixels (twice the shift); finite and 0 or more.
    double levelStep = 0;
    // Parallel viewing puts a point's two images pagePeriod - level × levelStep apart, crossed viewing
    // pagePeriod + level × levelStep.
    bool crossed = false;
    // The row's index in the picture. Odd rows round the half of an odd separation the other way, so
    // that odd separations do not all lean to one side.
    std::int32_t row = 0;
};

class StereogramScratch;

// Fills roots (shape.width × shape.oversampling entries) from levels (shape.width entries: each
// pixel's depth level, 0 the page, positive nearer the viewer, negative farther): roots[X] is the free
// subpixel whose colour subpixel X takes, X itself when X is free. The caller colours a free subpixel
// X by its pattern at column X / oversampling, so that free dots are whole pixels.
//
// The point at subpixel X has the separation S of its pixel's level in subpixels, rounded, and links
// the subpixels X - (S + (S & row & 1)) / 2 and that + S when both lie in the row and S is 1 or more.
// A point that either eye cannot see past a nearer surface, or sees only along a ray that grazes one,
// links nothing, as in the algorithm of Thimbleby, Inglis and Witten (IEEE Computer, 1994). Where two
// points' links would share an end, the nearer point's link is kept (parallel: the shorter, crossed:
// the longer) and the other is not made. A level that is not finite marks a pixel without a surface:
// it links nothing and hides nothing. From the pixel boundary at or left of the row's middle,
// subpixels rightwards take the colour of their left partners on that side, and subpixels leftwards
// that of their right partners, so that distortions spread evenly both ways. A row of one level with
// a period's room right of the boundary has that period free and no other subpixel.
//
// Throws std::invalid_argument for a shape out of its ranges, a row of more than 2^31 - 1 subpixels,
// or spans of other sizes.
void linkStereogramRow(std::span<const float> levels, const StereogramRowShape& shape,
                       std::span<std::int32_t> roots, StereogramScratch& scratch);

// Work memory a thread reuses from row to row, so that a row allocates nothing once warmed up. What one
// row leaves in it never changes another row's links.
class StereogramScratch {
private:
    friend void linkStereogramRow(std::span<const float>, const StereogramRowShape&, std::span<std::int32_t>,
                                  StereogramScratch&);

    // The links of neighbouring visible points of one separation, by their left ends.
    struct LinkRun {
        std::int32_t separation = 0;
        std::int32_t firstLeft = 0;
        std::int32_t lastLeft = 0;
    };

    std::vector<double> parallelSeparations_;
    std::vector<double> nearestOnRight_;
    std::vector<LinkRun> runs_;
    std::vector<std::int32_t> leftPartners_;
    std::vector<std::int32_t> rightPartners_;
};

} // namespace dovrik
