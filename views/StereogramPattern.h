// What an autostereogram is made of: random dots in the font and page colours and the shades
// between, or the picture of an image file repeated across the page. Read once per layout, so that
// every band of a picture shows the same pattern even if its file changes meanwhile.
#pragma once

#include "FileError.h"
#include "RenderSettings.h"

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace dovrik {

// A pattern file that could not be read (errorNumber the system's reason), or that holds no picture
// (errorNumber 0).
class PatternFileError : public FileError {
public:
    using FileError::FileError;
};

class StereogramPattern {
public:
    // How many shades random dots take, from the page's colour to the font's.
    static constexpr int Shades = 4;

    // Resolves the settings' colours and reads their pattern file, if any, the picture scaled to one
    // period's width. Throws PatternFileError.
    explicit StereogramPattern(const RenderSettings& settings);

    bool isRandom() const { return tile_.isNull(); }
    QRgb page() const { return page_; }
    QRgb font() const { return font_; }
    // The shade (0 the page's, Shades - 1 the font's) of each column of a row of random dots: the same
    // for the same seed, row and column on every machine.
    void shadeRow(std::int64_t row, std::vector<std::uint8_t>& shades) const;
    // The colour of a pixel whose subpixels' shades add up to weight, of at most steps: each channel
    // that far from the page's to the font's, rounded.
    QRgb mixedShade(int weight, int steps) const;
    // Every colour mixedShade gives for steps, each once, from the page's to the font's.
    std::vector<QRgb> mixedShades(int steps) const;
    // The pattern's pixel for a picture's row and a column counted from where the pattern starts.
    QRgb tilePixel(std::int64_t row, std::int64_t column) const;

private:
    QRgb page_;
    QRgb font_;
    std::uint32_t seed_;
    QImage tile_;
};

} // namespace dovrik
