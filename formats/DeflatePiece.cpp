#include "DeflatePiece.h"

#include <zlib.h>

#include <new>
#include <stdexcept>

namespace dovrik {

namespace {

// The level libpng and Qt write PNG files at.
constexpr int Level = 6;
constexpr int MemoryLevel = 8;

class Deflater {
public:
    explicit Deflater(bool filtered)
    {
        // A negative window: raw deflate, the stream's header and checksum are the caller's.
        if (deflateInit2(&stream_, Level, Z_DEFLATED, -15, MemoryLevel,
                         filtered ? Z_FILTERED : Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
};

} // namespace

DeflatedPiece deflatePiece(std::span<const std::uint8_t> data, std::span<const std::uint8_t> dictionary,
                           bool last, bool filtered)
{
    Deflater deflater(filtered);
    z_stream& stream = deflater.stream();
    if (!dictionary.empty()) {
        const std::span<const std::uint8_t> window =
            dictionary.size() > DeflateWindow ? dictionary.last(DeflateWindow) : dictionary;
        deflateSetDictionary(&stream, window.data(), static_cast<uInt>(window.size()));
    }
    DeflatedPiece piece;
    // Rendered rows compress to a few per cent of their bytes; the room grows in the rare piece that
    // needs more, where taking room for the worst case at once would clear a megabyte at each piece.
    piece.bytes.resize(data.size() / 16 + 1024);
    stream.next_in = const_cast<Bytef*>(data.data()); // zlib never writes through next_in
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = piece.bytes.data();
    stream.avail_out = static_cast<uInt>(piece.bytes.size());
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        const int result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR)
            throw std::logic_error("zlib refused its own stream");
        // A flush is done once zlib has room left over; the bound makes more room rarely needed.
        if (last ? result == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0)
            break;
        const std::size_t used = piece.bytes.size() - stream.avail_out;
        piece.bytes.resize(piece.bytes.size() * 2);
        stream.next_out = piece.bytes.data() + used;
        stream.avail_out = static_cast<uInt>(piece.bytes.size() - used);
    }
    piece.bytes.resize(piece.bytes.size() - stream.avail_out);
    piece.adler = static_cast<std::uint32_t>(adler32_z(1, data.data(), data.size()));
    piece.length = data.size();
    return piece;
}

std::uint32_t adlerAfter(std::uint32_t adler, const DeflatedPiece& piece)
{
    return static_cast<std::uint32_t>(
        adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.length)));
}

} // namespace dovrik
