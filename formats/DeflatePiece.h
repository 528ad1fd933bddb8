// One piece of a zlib stream compressed apart from the others, so that the pieces of one stream are
// compressed on several threads at once and joined in order, as pigz joins them: each piece starts
// from the 32 KB of the stream before it, given as its dictionary, and all but the last end on a byte
// boundary without ending the stream. The bytes of a piece depend only on its data and that
// dictionary. Plain C++.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace dovrik {

// The most of the stream before a piece that its matches reach back into.
inline constexpr std::size_t DeflateWindow = 32768;

// How hard zlib looks for repeats: at the level libpng and Qt write PNG files at, or, for pictures
// whose repeats lie one period apart among random dots, at level 4, which finds nearly all of them
// (files about 3 % larger) in a sixth of the time.
enum class DeflateEffort { Usual, Quick };

struct DeflatedPiece {
    // Raw deflate data.
    std::vector<std::uint8_t> bytes;
    // The Adler-32 checksum of the piece's data alone, and its length.
    std::uint32_t adler = 1;
    std::size_t length = 0;
};

// A piece compressed as its data comes, a few rows at a time, so that a band's rows need not be
// encoded all at once: compressed at the effort's zlib level (with its filtered strategy for
// filtered pictures) after the stream's dictionary, the at most DeflateWindow bytes just before the piece's
// data (empty at the stream's start). The bytes do not depend on how the data is cut.
class PieceDeflater {
public:
    // Throws std::bad_alloc when zlib has no memory.
    PieceDeflater(std::span<const std::uint8_t> dictionary, bool filtered, DeflateEffort effort);
    ~PieceDeflater();
    PieceDeflater(const PieceDeflater&) = delete;
    PieceDeflater& operator=(const PieceDeflater&) = delete;

    void add(std::span<const std::uint8_t> data);
    // The piece, ending the stream when last.
    DeflatedPiece finish(bool last);

private:
    void deflateWith(int flush);

    struct Stream;
    std::unique_ptr<Stream> stream_;
    DeflatedPiece piece_;
};

// The piece of data in one go.
DeflatedPiece deflatePiece(std::span<const std::uint8_t> data, std::span<const std::uint8_t> dictionary,
                           bool last, bool filtered, DeflateEffort effort);

// The checksum of the stream so far (1 for none) followed by piece.
std::uint32_t adlerAfter(std::uint32_t adler, const DeflatedPiece& piece);

// The two bytes that open a zlib stream of 32 KB window compressed with effort, as zlib writes them:
// their level field says the default level or a faster one.
std::array<std::uint8_t, 2> zlibHeader(DeflateEffort effort);

} // namespace dovrik
