#include "DeflatePiece.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace dovrik {

namespace {

int levelOf(DeflateEffort effort)
{
    // 6: the level libpng and Qt write PNG files at.
    return effort == DeflateEffort::Quick ? 4 : 6;
}

constexpr int MemoryLevel = 8;

} // namespace

struct PieceDeflater::Stream {
    z_stream zlib{};
};

PieceDeflater::PieceDeflater(std::span<const std::uint8_t> dictionary, bool filtered, DeflateEffort effort)
    : stream_(std::make_unique<Stream>())
{
    z_stream& stream = stream_->zlib;
    // A negative window: raw deflate, the stream's header and checksum are the caller's.
    if (deflateInit2(&stream, levelOf(effort), Z_DEFLATED, -15, MemoryLevel,
                     filtered ? Z_FILTERED : Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    if (!dictionary.empty()) {
        const std::span<const std::uint8_t> window =
            dictionary.size() > DeflateWindow ? dictionary.last(DeflateWindow) : dictionary;
        deflateSetDictionary(&stream, window.data(), static_cast<uInt>(window.size()));
    }
}

PieceDeflater::~PieceDeflater()
{
    deflateEnd(&stream_->zlib);
}

void PieceDeflater::add(std::span<const std::uint8_t> data)
{
    z_stream& stream = stream_->zlib;
    stream.next_in = const_cast<Bytef*>(data.data()); // zlib never writes through next_in
    stream.avail_in = static_cast<uInt>(data.size());
    deflateWith(Z_NO_FLUSH);
    piece_.adler = static_cast<std::uint32_t>(adler32_z(piece_.adler, data.data(), data.size()));
    piece_.length += data.size();
}

DeflatedPiece PieceDeflater::finish(bool last)
{
    deflateWith(last ? Z_FINISH : Z_SYNC_FLUSH);
    piece_.bytes.resize(piece_.bytes.size() - stream_->zlib.avail_out);
    // The pieces wait for their turn; the room left over is most of what they would hold.
    piece_.bytes.shrink_to_fit();
    return std::move(piece_);
}

void PieceDeflater::deflateWith(int flush)
{
    z_stream& stream = stream_->zlib;
    for (;;) {
        if (stream.avail_out == 0) {
            // Rendered rows compress to a few per cent of their bytes: the room starts at a
            // sixteenth of what came in and doubles when needed, where taking room for the worst
            // case at once would clear a megabyte at each piece.
            const std::size_t used = piece_.bytes.size() - stream.avail_out;
            piece_.bytes.resize(std::max<std::size_t>(2 * piece_.bytes.size(), stream.avail_in / 16 + 1024));
            stream.next_out = piece_.bytes.data() + used;
            stream.avail_out = static_cast<uInt>(piece_.bytes.size() - used);
        }
        const int result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR)
            throw std::logic_error("zlib refused its own stream");
        // Until the input is taken and, for a flush, zlib has room left over: all it had is out.
        if (flush == Z_FINISH ? result == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0)
            return;
    }
}

DeflatedPiece deflatePiece(std::span<const std::uint8_t> data, std::span<const std::uint8_t> dictionary,
                           bool last, bool filtered, DeflateEffort effort)
{
    PieceDeflater deflater(dictionary, filtered, effort);
    deflater.add(data);
    return deflater.finish(last);
}

std::array<std::uint8_t, 2> zlibHeader(DeflateEffort effort)
{
    // The compression method and window (8, 32 KB), the level field (2 the default level, 1 a
    // faster one), and the check bits that make the two bytes a multiple of 31.
    const unsigned method = 0x78;
    const unsigned level = effort == DeflateEffort::Quick ? 1 : 2;
    unsigned flags = level << 6U;
    flags += (31 - (method * 256 + flags) % 31) % 31;
    return {static_cast<std::uint8_t>(method), static_cast<std::uint8_t>(flags)};
}

std::uint32_t adlerAfter(std::uint32_t adler, const DeflatedPiece& piece)
{
    return static_cast<std::uint32_t>(
        adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.length)));
}

} // namespace dovrik
