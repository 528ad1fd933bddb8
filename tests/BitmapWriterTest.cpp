/*
 * Writes bitmap files through writeBitmapFile and compares them with layouts worked out by hand,
 * or reads them back through QImage as a second opinion. FakeSource plays a drawn surface and
 * hands out a view that tests alter before the write; FakeBands wraps such a source and serves its
 * rows in pieces from the bottom up. Tables of cases cover headers, pixel rows, colour tables,
 * masks and bands. The other tests make the view, the path, the device or a band fail, then check
 * which exception arrives and, in several, that an earlier file survives.
 */
#include "BitmapWriter.h"
#include "FileSizeLimit.h"
#include "TableRows.h"
#include "TempFolderTest.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>

using namespace dovrik;

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A source whose view is laid out by hand, so that every byte of the file can be foretold.
class FakeSource : public BitmapSource {
public:
    // Builds a view that agrees with the source's size and encoding; tests then change single
    // members to get the case they want. With a zero or negative dimension no pixels are
    // allocated, so the view would carry a null pointer.
    FakeSource(std::int32_t imageWidth, std::int32_t imageHeight, std::uint16_t bitCount)
        : width(imageWidth), height(imageHeight)
    {
        view.width = width;
        view.height = height;
        view.bitCount = bitCount;
        // Rows are rounded up to whole bytes, not to the file's four: 13 pixels of 4 bits give (52
        // + 7) / 8 = 7 bytes. Padding to 8 is left to the writer, which is what the tests watch.
        view.rowBytes = (std::int64_t{width} * bitCount + 7) / 8;
        if (width > 0 && height > 0)
            pixels.resize(static_cast<std::size_t>(view.rowBytes) * static_cast<std::size_t>(height));
    }

    std::int32_t bitmapWidth() const override { return width; }
    std::int32_t bitmapHeight() const override { return height; }
    // The request is counted before a possible throw, so failed ones count too. The pixel pointer
    // is filled in at the time of the call, which lets a test replace or clear the pixels after
    // construction. It points into this source and holds until the pixels are resized or the
    // source goes.
    DibView deviceIndependentView() const override
    {
        ++viewRequests;
        if (failure)
            throw OutOfResourcesError();
        DibView copy = view;
        copy.pixels = pixels.empty() ? nullptr : pixels.data();
        return copy;
    }

    // Kept apart from the view's own width and height, so that a test can make the two disagree.
    std::int32_t width;
    std::int32_t height;
    DibView view;
    Bytes pixels;
    bool failure = false;
    // Mutable because the view is requested through a const method; tests read it to prove that no
    // pixels were asked for.
    mutable int viewRequests = 0;
};

// The file as unsigned bytes, for reading its header fields.
Bytes readAll(const fs::path& path)
{
    const std::string file = readBytes(path);
    return Bytes(file.begin(), file.end());
}

// Puts the low byte first, as the bitmap format stores its numbers. Reading through at() makes a
// file that is too short throw instead of reading past its end.
std::uint32_t u16At(const Bytes& b, std::size_t at)
{
    return std::uint32_t{b.at(at)} | std::uint32_t{b.at(at + 1)} << 8;
}

std::uint32_t u32At(const Bytes& b, std::size_t at)
{
    return u16At(b, at) | u16At(b, at + 2) << 16;
}

// Width and height are signed fields in the header, so they are compared as signed numbers.
std::int32_t i32At(const Bytes& b, std::size_t at)
{
    return static_cast<std::int32_t>(u32At(b, at));
}

class BitmapFileTest : public TempFolderTest {};

// One header worked out by hand. For 301 x 10 at 24 bits a row needs 903 bytes, padded to a stride
// of 904; ten rows make a sizeImage of 9040, and with 14 + 40 header bytes before them the file
// has 9094.
struct HeaderCase {
    const char* name;
    std::int32_t width;
    std::int32_t height;
    std::uint16_t bitCount;
    bool bitFields;
    std::size_t tableEntries; // in the view; 0 leaves it to the writer
    std::uint32_t stride;
    // Where the pixels begin: 54 header bytes, then 4 bytes per table entry (54 + 256 * 4 = 1078)
    // or 12 bytes of masks (54 + 12 = 66).
    std::uint32_t offBits;
    std::uint32_t sizeImage;
    std::uint32_t fileSize;
    // The number of table entries written: the view's own count if it has a table, 2, 16 or 256 by
    // bit count if it has none, and 0 for encodings without a table.
    std::uint32_t clrUsed;
    // 3 says that colour masks follow the info header, 0 that the pixels are plain uncompressed
    // values.
    std::uint32_t compression;
};

const HeaderCase HeaderCases[] = {
    {"Rgb24_301x10", 301, 10, 24, false, 0, 904, 54, 9040, 9094, 0, 0},
    {"Rgb32_316x32", 316, 32, 32, false, 0, 1264, 54, 40448, 40502, 0, 0},
    {"Rgb16_316x32", 316, 32, 16, false, 0, 632, 54, 20224, 20278, 0, 0},
    {"Rgb24_1x1", 1, 1, 24, false, 0, 4, 54, 4, 58, 0, 0},
    {"Indexed8_FullTable", 5, 3, 8, false, 256, 8, 1078, 24, 1102, 256, 0},
    {"Indexed8_ShortTable", 5, 3, 8, false, 16, 8, 118, 24, 142, 16, 0},
    {"Indexed8_NoTable", 5, 3, 8, false, 0, 8, 1078, 24, 1102, 256, 0},
    {"Indexed4_NoTable", 6, 2, 4, false, 0, 4, 118, 8, 126, 16, 0},
    {"Indexed1_NoTable", 40, 2, 1, false, 0, 8, 62, 16, 78, 2, 0},
    {"Indexed1_FullTable", 16, 3, 1, false, 2, 4, 62, 12, 74, 2, 0},
    {"BitFields16", 3, 2, 16, true, 0, 8, 66, 16, 82, 0, 3},
    {"BitFields32", 2, 2, 32, true, 0, 8, 66, 16, 82, 0, 3},
};

// Takes WithParamInterface, not TestWithParam, because the fixture already is a gtest test and a
// second Test base would clash. The other parameterised fixtures below do the same.
class HeaderTest : public BitmapFileTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTest, FieldsAndRowsMatchHandWorkedLayout)
{
    const HeaderCase& c = GetParam();
    FakeSource source(c.width, c.height, c.bitCount);
    source.view.bitFields = c.bitFields;
    source.view.colorTable.resize(c.tableEntries);
    // Neighbouring bytes differ and the sequence repeats after 256 bytes, so a row that is shifted
    // or out of order does not match by chance.
    for (std::size_t i = 0; i < source.pixels.size(); ++i)
        source.pixels[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const fs::path path = dir_ / "out.bmp";

    writeBitmapFile(source, path.string());

    const Bytes file = readAll(path);
    // Asserted, since the row comparison below walks raw pointers through the file by the expected
    // sizes.
    ASSERT_EQ(file.size(), c.fileSize);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32At(file, 2), c.fileSize);
    EXPECT_EQ(u16At(file, 6), 0u);
    EXPECT_EQ(u16At(file, 8), 0u);
    EXPECT_EQ(u32At(file, 10), c.offBits);
    EXPECT_EQ(u32At(file, 14), 40u);
    EXPECT_EQ(i32At(file, 18), c.width);
    // A positive height tells readers that the rows are stored bottom first.
    EXPECT_EQ(i32At(file, 22), c.height);
    EXPECT_EQ(u16At(file, 26), 1u);
    EXPECT_EQ(u16At(file, 28), c.bitCount);
    EXPECT_EQ(u32At(file, 30), c.compression);
    EXPECT_EQ(u32At(file, 34), c.sizeImage);
    EXPECT_EQ(i32At(file, 38), 0);
    EXPECT_EQ(i32At(file, 42), 0);
    EXPECT_EQ(u32At(file, 46), c.clrUsed);
    EXPECT_EQ(u32At(file, 50), 0u);

    // The cases use whole bytes per row, so each file row is the source row, bottom first, then zeros.
    const auto used = static_cast<std::size_t>(source.view.rowBytes);
    // File row 0 is the source's last row: at a height of 3, file rows 0, 1, 2 come from source
    // rows 2, 1, 0.
    for (std::size_t row = 0; row < static_cast<std::size_t>(c.height); ++row) {
        const std::uint8_t* fileRow = file.data() + c.offBits + row * c.stride;
        const std::uint8_t* sourceRow =
            source.pixels.data() + (static_cast<std::size_t>(c.height) - 1 - row) * used;
        EXPECT_TRUE(std::equal(sourceRow, sourceRow + used, fileRow)) << "row " << row;
        EXPECT_TRUE(std::all_of(fileRow + used, fileRow + c.stride, [](auto b) { return b == 0; }))
            << "padding of row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, HeaderTest, testing::ValuesIn(HeaderCases), RowName);

struct PixelCase {
    const char* name;
    std::int32_t width;
    std::int32_t height;
    std::uint16_t bitCount;
    // The distance between source rows, which may exceed what the pixels need. The first case has
    // 8 bytes for two 24-bit pixels that fill 6, and the 0xEE bytes in the gap must not reach the
    // file.
    std::ptrdiff_t rowBytes;
    Bytes source; // top row first
    Bytes pixelArray;
};

// In the last two cases bits beyond the width are cleared as well. Three 4-bit pixels end in the
// high half of the second byte, so 0x3F becomes 0x30. Ten 1-bit pixels leave two bits in the
// second byte, so 0xFF becomes 0xC0 and 0x7F becomes 0x40.
const PixelCase PixelCases[] = {
    {"Rgb24BottomRowFirstJunkNotCopied",
     2,
     2,
     24,
     8,
     {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xEE, 0xEE, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0xEE, 0xEE},
     {0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x00, 0x00}},
    {"Rgb32ThreeRowsReversed",
     1,
     3,
     32,
     4,
     {0x10, 0x11, 0x12, 0xFF, 0x20, 0x21, 0x22, 0xFF, 0x30, 0x31, 0x32, 0xFF},
     {0x30, 0x31, 0x32, 0xFF, 0x20, 0x21, 0x22, 0xFF, 0x10, 0x11, 0x12, 0xFF}},
    {"Rgb16WordsLittleEndian",
     3,
     1,
     16,
     6,
     {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00},
     {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x00, 0x00}},
    {"Indexed8Padded", 5, 1, 8, 5, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 0, 0, 0}},
    {"Indexed4BitsBeyondWidthCleared", 3, 1, 4, 2, {0x12, 0x3F}, {0x12, 0x30, 0x00, 0x00}},
    {"Indexed1BitsBeyondWidthCleared",
     10,
     2,
     1,
     2,
     {0xB3, 0xFF, 0x40, 0x7F},
     {0x40, 0x40, 0x00, 0x00, 0xB3, 0xC0, 0x00, 0x00}},
};

class PixelArrayTest : public BitmapFileTest, public testing::WithParamInterface<PixelCase> {};

TEST_P(PixelArrayTest, RowsBottomUpWithZeroPadding)
{
    const PixelCase& c = GetParam();
    FakeSource source(c.width, c.height, c.bitCount);
    // Row distance and pixels are replaced together; the constructor's values fit rows without a
    // gap.
    source.view.rowBytes = c.rowBytes;
    source.pixels = c.source;
    const fs::path path = dir_ / "out.bmp";

    writeBitmapFile(source, path.string());

    const Bytes file = readAll(path);
    ASSERT_GE(file.size(), 14u);
    // The start of the pixels is taken from the file, so one test serves encodings with a colour
    // table and without.
    const std::uint32_t offBits = u32At(file, 10);
    EXPECT_EQ(Bytes(file.begin() + offBits, file.end()), c.pixelArray);
    EXPECT_EQ(source.pixels, c.source) << "the surface must not change";
}

INSTANTIATE_TEST_SUITE_P(Encodings, PixelArrayTest, testing::ValuesIn(PixelCases), RowName);

struct TableCase {
    const char* name;
    std::uint16_t bitCount;
    // Empty means that the view brings no table, and the writer then supplies a grey ramp for the
    // bit count.
    std::vector<RgbQuad> viewTable;
    Bytes table;
};

const TableCase TableCases[] = {
    {"OwnTableReservedWrittenAsZero",
     4,
     {{0x01, 0x02, 0x03, 0x99}, {0x11, 0x12, 0x13, 0x00}, {0xA1, 0xA2, 0xA3, 0xFF}},
     {0x01, 0x02, 0x03, 0x00, 0x11, 0x12, 0x13, 0x00, 0xA1, 0xA2, 0xA3, 0x00}},
    {"GreyRampAt1Bit", 1, {}, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00}},
    {"GreyRampAt4Bits",
     4,
     {},
     [] {
         // Multiplying by 0x11 spreads the 16 levels evenly from 0 to 255: level 5 gives 0x55 and
         // level 15 gives 0xFF.
         Bytes ramp;
         for (std::uint8_t level = 0; level < 16; ++level)
             ramp.insert(ramp.end(), {std::uint8_t(level * 0x11), std::uint8_t(level * 0x11),
                                      std::uint8_t(level * 0x11), 0});
         return ramp;
     }()},
};

class ColorTableTest : public BitmapFileTest, public testing::WithParamInterface<TableCase> {};

TEST_P(ColorTableTest, EntriesBlueGreenRedZeroAfterInfoHeader)
{
    const TableCase& c = GetParam();
    FakeSource source(2, 2, c.bitCount);
    source.view.colorTable = c.viewTable;
    const fs::path path = dir_ / "out.bmp";

    writeBitmapFile(source, path.string());

    const Bytes file = readAll(path);
    // A table shorter than the bit count allows is not filled up: three entries at 4 bits take 12
    // bytes, so the pixels start at 66 and the header counts 3 colours, not 16.
    ASSERT_EQ(u32At(file, 10), 54 + c.table.size());
    EXPECT_EQ(u32At(file, 46), c.table.size() / 4);
    EXPECT_EQ(Bytes(file.data() + 54, file.data() + 54 + c.table.size()), c.table);
}

INSTANTIATE_TEST_SUITE_P(Tables, ColorTableTest, testing::ValuesIn(TableCases), RowName);

struct MaskCase {
    const char* name;
    std::uint16_t bitCount;
    // Three zeros stand for masks left unset, for which the writer falls back to 5-6-5 at 16 bits
    // and to 8 bits per component at 32.
    std::array<std::uint32_t, 3> viewMasks;
    std::array<std::uint32_t, 3> written;
};

const MaskCase MaskCases[] = {
    {"Default16", 16, {0, 0, 0}, {0xF800, 0x07E0, 0x001F}},
    {"Default32", 32, {0, 0, 0}, {0xFF0000, 0xFF00, 0xFF}},
    {"Own16", 16, {0x7C00, 0x03E0, 0x001F}, {0x7C00, 0x03E0, 0x001F}},
    {"Own32", 32, {0xFF, 0xFF00, 0xFF0000}, {0xFF, 0xFF00, 0xFF0000}},
};

class MaskTest : public BitmapFileTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTest, RedGreenBlueFollowInfoHeader)
{
    const MaskCase& c = GetParam();
    FakeSource source(1, 1, c.bitCount);
    source.view.bitFields = true;
    source.view.masks = c.viewMasks;
    const fs::path path = dir_ / "out.bmp";

    writeBitmapFile(source, path.string());

    const Bytes file = readAll(path);
    // The masks take four bytes apiece directly after the 54 header bytes, in the order red,
    // green, blue.
    EXPECT_EQ(u32At(file, 54), c.written[0]);
    EXPECT_EQ(u32At(file, 58), c.written[1]);
    EXPECT_EQ(u32At(file, 62), c.written[2]);
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskTest, testing::ValuesIn(MaskCases), RowName);

// Colours whose components are 0 or 255 survive every encoding exactly, down to 5 bits.
constexpr std::array<QRgb, 8> Palette = {
    0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF, 0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF,
};

struct ReadBackCase {
    const char* name;
    std::uint16_t bitCount;
    bool bitFields;
};

const ReadBackCase ReadBackCases[] = {
    {"Indexed1", 1, false},    {"Indexed4", 4, false}, {"Indexed8", 8, false}, {"Rgb16", 16, false},
    {"BitFields16", 16, true}, {"Rgb24", 24, false},   {"Rgb32", 32, false},   {"BitFields32", 32, true},
};

// Lays the pattern out the way a surface at this bit count would hold it.
FakeSource patternSource(const ReadBackCase& c, std::int32_t width, std::int32_t height, std::size_t colors,
                         std::size_t (*indexAt)(int, int, std::size_t))
{
    // The caller keeps colors within the palette's eight and, for indexed encodings, within what
    // the bit count can number; indexAt must return less than colors. A larger index would read
    // past the palette or spill into neighbouring pixels.
    FakeSource source(width, height, c.bitCount);
    source.view.bitFields = c.bitFields;
    // The bit count is part of the loop's condition, so encodings that store colours directly get
    // no table.
    for (std::size_t i = 0; c.bitCount <= 8 && i < colors; ++i)
        source.view.colorTable.push_back(RgbQuad{static_cast<std::uint8_t>(qBlue(Palette[i])),
                                                 static_cast<std::uint8_t>(qGreen(Palette[i])),
                                                 static_cast<std::uint8_t>(qRed(Palette[i])), 0});
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = source.pixels.data() + y * source.view.rowBytes;
        for (int x = 0; x < width; ++x) {
            const std::size_t index = indexAt(x, y, colors);
            const QRgb rgb = Palette[index];
            const auto r = static_cast<unsigned>(qRed(rgb));
            const auto g = static_cast<unsigned>(qGreen(rgb));
            const auto b = static_cast<unsigned>(qBlue(rgb));
            if (c.bitCount <= 8) {
                // Counts bits from the left end of the row, the leftmost pixel being in a byte's
                // highest bits. At 4 bits, x = 3 gives bit 12, so byte 1 with a shift of 8 - 4 - 4
                // = 0, the low half; x = 2 lands in the high half. Combining with |= relies on the
                // pixels starting as zeros, which the constructor's resize provides.
                const int bit = x * c.bitCount;
                row[bit / 8] |= static_cast<std::uint8_t>(index << (8 - c.bitCount - bit % 8));
            } else if (c.bitCount == 16) {
                // With masks the word is 5-6-5, as in the writer's default masks; without them it
                // is 5-5-5 with the top bit unused. Full red is 0xF800 in the first and 0x7C00 in
                // the second.
                const unsigned word = c.bitFields ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
                                                  : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
                row[2 * x] = static_cast<std::uint8_t>(word);
                row[2 * x + 1] = static_cast<std::uint8_t>(word >> 8);
            } else {
                // Three or four bytes per pixel, stored blue, green, red; the fourth is filled
                // with 0xFF and takes no part in the comparisons with QImage.
                const int bytes = c.bitCount / 8;
                row[bytes * x] = static_cast<std::uint8_t>(b);
                row[bytes * x + 1] = static_cast<std::uint8_t>(g);
                row[bytes * x + 2] = static_cast<std::uint8_t>(r);
                if (bytes == 4)
                    row[bytes * x + 3] = 0xFF;
            }
        }
    }
    // Returning by value is harmless to the view, because its pixel pointer is set anew at each
    // request and not kept from here.
    return source;
}

class ReadBackTest : public BitmapFileTest, public testing::WithParamInterface<ReadBackCase> {};

// QImage is an independent reader: if it sees the same picture, headers, order, padding and
// colour table agree with what other programs expect.
TEST_P(ReadBackTest, QImageSeesTheSamePixels)
{
    const ReadBackCase& c = GetParam();
    constexpr int width = 13; // an odd width leaves padding at every bit count below 32
    constexpr int height = 4; // an even height catches rows written top-down even in a checkerboard
    // Two colours at 1 bit, all eight from 4 bits up. The shifted 1 is a size_t because an int
    // could not be shifted by 32 for the 32-bit cases.
    const std::size_t colors = std::min<std::size_t>(Palette.size(), std::size_t{1} << c.bitCount);
    // Moves the colours along by three from row to row. With two colours row 0 starts at index 0
    // and row 3 at 9 % 2 = 1, so a picture turned upside down differs.
    auto indexAt = [](int x, int y, std::size_t n) { return static_cast<std::size_t>(x + 3 * y) % n; };
    const FakeSource source = patternSource(c, width, height, colors, indexAt);
    const fs::path path = dir_ / "out.bmp";

    writeBitmapFile(source, path.string());

    const QImage image(QString::fromStdString(path.string()), "BMP");
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), width);
    ASSERT_EQ(image.height(), height);
    // Qt widens 5-bit components without filling the low bits, so 16-bit pixels compare on 5 bits.
    const int shift = c.bitCount == 16 ? 3 : 0;
    // Compares colour components and leaves alpha out. At 16 bits, a full component read as 248
    // equals the palette's 255, since both give 31 after the shift by 3.
    auto same = [shift](QRgb a, QRgb b) {
        return qRed(a) >> shift == qRed(b) >> shift && qGreen(a) >> shift == qGreen(b) >> shift &&
               qBlue(a) >> shift == qBlue(b) >> shift;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_TRUE(same(image.pixel(x, y), Palette[indexAt(x, y, colors)]))
                << "pixel (" << x << ", " << y << ") reads " << std::hex << image.pixel(x, y);
}

INSTANTIATE_TEST_SUITE_P(BitCounts, ReadBackTest, testing::ValuesIn(ReadBackCases), RowName);

// Rows go out a block at a time; an image of several blocks, with a row count that does not divide
// evenly into them, must come back whole and in order.
TEST_F(BitmapFileTest, ImageLargerThanOneWriteBlockComesBackWhole)
{
    // A row of 1001 pixels takes 3003 bytes and one of padding, which gives the 3004 in the size
    // check. The height is a prime, so no block of several rows divides it evenly.
    constexpr int width = 1001;
    constexpr int height = 397;
    const ReadBackCase rgb24{"Rgb24", 24, false};
    // Successive rows start 13 % 8 = 5 colours apart and the pattern returns after eight rows, so
    // rows lost or swapped at the edge of a block show up as wrong pixels.
    auto indexAt = [](int x, int y, std::size_t n) { return static_cast<std::size_t>(x * 7 + y * 13) % n; };
    const FakeSource source = patternSource(rgb24, width, height, Palette.size(), indexAt);
    const fs::path path = dir_ / "large.bmp";

    writeBitmapFile(source, path.string());

    EXPECT_EQ(fs::file_size(path), 54u + 3004u * height);
    const QImage image(QString::fromStdString(path.string()), "BMP");
    ASSERT_EQ(image.size(), QSize(width, height));
    // Asserts stop at the first wrong pixel; one misplaced row could otherwise report up to a
    // thousand failures.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, Palette[indexAt(x, y, Palette.size())] & 0xFFFFFF)
                << "pixel (" << x << ", " << y << ")";
}

TEST_F(BitmapFileTest, AnyExtensionStillGetsBitmapContent)
{
    const FakeSource source(2, 2, 24);
    const fs::path path = dir_ / "picture.png";

    writeBitmapFile(source, path.string());

    const Bytes file = readAll(path);
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
}

struct EmptyCase {
    const char* name;
    std::int32_t width;
    std::int32_t height;
};

const EmptyCase EmptyCases[] = {{"ZeroWidth", 0, 5}, {"ZeroHeight", 5, 0}, {"ZeroBoth", 0, 0}};

class EmptySourceTest : public BitmapFileTest, public testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptySourceTest, LeavesAnEmptyFileAndAsksForNoPixels)
{
    FakeSource source(GetParam().width, GetParam().height, 32);
    const fs::path path = dir_ / "out.bmp";
    // With older content in place, a size of 0 proves that the write emptied the file and did not
    // just skip an image without pixels.
    writeBytes(path, "an older picture");

    writeBitmapFile(source, path.string());

    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(source.viewRequests, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EmptySourceTest, testing::ValuesIn(EmptyCases), RowName);

TEST_F(BitmapFileTest, FailingViewLeavesTheEarlierFileAsItWas)
{
    FakeSource source(4, 4, 32);
    source.failure = true;
    const fs::path path = dir_ / "out.bmp";
    writeBytes(path, "an older picture");

    EXPECT_THROW(writeBitmapFile(source, path.string()), OutOfResourcesError);
    EXPECT_EQ(readAll(path), Bytes(std::begin("an older picture"), std::end("an older picture") - 1));
}

TEST_F(BitmapFileTest, ViewWithoutPixelsIsOutOfResourcesAndCreatesNothing)
{
    FakeSource source(4, 4, 32);
    // The size stays 4 x 4 while the view's pointer becomes null. That counts as a surface that
    // could not be had, unlike an image of zero size, which leaves an empty file.
    source.pixels.clear();
    const fs::path path = dir_ / "out.bmp";

    EXPECT_THROW(writeBitmapFile(source, path.string()), OutOfResourcesError);
    EXPECT_TRUE(fs::is_empty(dir_));
}

struct CreateFailureCase {
    const char* name;
    // Sets up the obstacle in the test's folder. A plain function pointer is enough, as the
    // lambdas in the table capture nothing.
    void (*prepare)(const fs::path& dir);
    const char* relativePath;
    const char* mustNotExist; // relative to the folder; nullptr when nothing to check
};

// The missing folder must still be missing afterwards: the writer reports the path and does not
// create folders on the way to it.
const CreateFailureCase CreateFailureCases[] = {
    {"MissingFolder", [](const fs::path&) {}, "missing/out.bmp", "missing"},
    {"FolderAtPath", [](const fs::path& dir) { fs::create_directory(dir / "taken.bmp"); }, "taken.bmp",
     nullptr},
    // No write bit at all stops root too.
    {"ReadOnlyFile",
     [](const fs::path& dir) {
         writeBytes(dir / "kept.bmp", "kept");
         fs::permissions(dir / "kept.bmp", fs::perms::owner_read);
     },
     "kept.bmp", nullptr},
};

class CreateFailureTest : public BitmapFileTest, public testing::WithParamInterface<CreateFailureCase> {};

TEST_P(CreateFailureTest, NamesThePathAsPassedBeforeTouchingThePixels)
{
    const CreateFailureCase& c = GetParam();
    c.prepare(dir_);
    const FakeSource source(2, 2, 24);
    const std::string path = (dir_ / c.relativePath).string();

    try {
        writeBitmapFile(source, path);
        // Reached if nothing was thrown. FAIL records the failure and leaves the test, so the
        // checks after the catch are then skipped.
        FAIL() << "expected FileCreateError";
    } catch (const FileCreateError& e) {
        EXPECT_EQ(e.path(), path);
    }
    // The path has to be tried before the view is requested, so a bad path costs no painting.
    EXPECT_EQ(source.viewRequests, 0);
    if (c.mustNotExist) {
        EXPECT_FALSE(fs::exists(dir_ / c.mustNotExist));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CreateFailureTest, testing::ValuesIn(CreateFailureCases), RowName);

TEST_F(BitmapFileTest, FullDeviceWrittenDirectlyIsAWriteError)
{
    // The Linux device /dev/full accepts being opened and refuses writes for lack of space, which
    // brings out a write error without filling a disk.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const FakeSource source(2, 2, 24);

    EXPECT_THROW(writeBitmapFile(source, "/dev/full", SpecialTarget::WriteDirectly), WriteError);
}

// A file size limit stops the pixel array part way, like a disk that fills up mid-write: the image
// saved there before stays whole, and no partial file is left beside it.
TEST_F(BitmapFileTest, FailedWriteLeavesTheEarlierImageWhole)
{
    FakeSource source(301, 10, 24);
    const fs::path path = dir_ / "pair.bmp";
    writeBitmapFile(source, path.string());
    const Bytes earlier = readAll(path);
    // The first image was all zeros. Changing the pixels makes the second one different, so that
    // the comparison at the end can tell the earlier file from a new one.
    for (std::size_t i = 0; i < source.pixels.size(); ++i)
        source.pixels[i] = static_cast<std::uint8_t>(i);

    {
        // The whole file would have 9094 bytes; 100 lies past the 54 of the headers, so the write
        // breaks off among the pixels.
        const FileSizeLimit limit(100);
        EXPECT_THROW(writeBitmapFile(source, path.string()), WriteError);
    }

    EXPECT_EQ(readAll(path), earlier);
    // One entry in the folder means that the earlier image is there and nothing else was left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

struct InvalidViewCase {
    const char* name;
    void (*spoil)(FakeSource&);
};

// Every case starts from a sound 4 x 4 view at 32 bits. The negative sizes are set in source and
// view alike, so that the sign is at fault and not a mismatch. In the last case rows of 16 bytes
// lie 15 apart.
const InvalidViewCase InvalidViewCases[] = {
    {"NegativeWidth", [](FakeSource& s) { s.width = s.view.width = -4; }},
    {"NegativeHeight", [](FakeSource& s) { s.height = s.view.height = -4; }},
    {"ViewNarrowerThanSource", [](FakeSource& s) { s.view.width -= 1; }},
    {"BitCount2", [](FakeSource& s) { s.view.bitCount = 2; }},
    {"BitFieldsAt24",
     [](FakeSource& s) {
         // Masks belong to 16 and 32 bits. The row distance of 16 still covers the 12 bytes needed
         // at 24 bits, so the masks are what must be refused.
         s.view.bitCount = 24;
         s.view.bitFields = true;
     }},
    {"TableLargerThanBitCountAllows",
     [](FakeSource& s) {
         // One bit can number two colours, so a third entry is one too many.
         s.view.bitCount = 1;
         s.view.colorTable.resize(3);
     }},
    {"RowsOverlap", [](FakeSource& s) { s.view.rowBytes -= 1; }},
};

class InvalidViewTest : public BitmapFileTest, public testing::WithParamInterface<InvalidViewCase> {};

TEST_P(InvalidViewTest, IsAProgrammingError)
{
    FakeSource source(4, 4, 32);
    GetParam().spoil(source);

    EXPECT_THROW(writeBitmapFile(source, (dir_ / "out.bmp").string()), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Views, InvalidViewTest, testing::ValuesIn(InvalidViewCases), RowName);

// The whole source's rows handed out a band at a time, each as high as the next of heights (the
// last height again when they run out), from the bottom up; spoil may break the band it is given.
class FakeBands : public BitmapBands {
public:
    // Keeps a reference, so the source must outlive the bands. The list of heights must not be
    // empty, since its last entry serves again once the list runs out.
    FakeBands(const FakeSource& whole, std::vector<std::int32_t> heights)
        : whole_(whole), heights_(std::move(heights))
    {
    }

    std::int32_t bitmapWidth() const override { return whole_.width; }
    std::int32_t bitmapHeight() const override { return whole_.height; }
    // Gives the rows that end just above bottom, counted from the top of the image. Heights {7, 3,
    // 11} over 37 rows answer bottoms 37, 30, 27, 16 and 5 with 7, 3, 11, 11 and 5 rows.
    Band bandAbove(std::int32_t bottom) override
    {
        const std::int32_t rows = heights_[std::min(asked, heights_.size() - 1)];
        // Counted before the comparisons, so failAt and spoilAt number the bands from 1 and their
        // default of 0 matches none.
        ++asked;
        if (asked == failAt)
            throw OutOfResourcesError();
        // The top stops at 0, so the last band may be lower than its listed height.
        Band band{whole_.deviceIndependentView(), std::max(bottom - rows, 0)};
        // Rows lie top first in the source, so the band begins top rows further on; its height
        // follows from where it really starts.
        band.view.pixels += band.top * band.view.rowBytes;
        band.view.height = bottom - band.top;
        // Spoiling comes last, so it changes one thing in a band that is otherwise complete.
        if (spoil && asked == spoilAt)
            spoil(band);
        return band;
    }

    std::size_t asked = 0;
    std::size_t failAt = 0;
    std::size_t spoilAt = 0;
    void (*spoil)(Band&) = nullptr;

private:
    const FakeSource& whole_;
    std::vector<std::int32_t> heights_;
};

struct BandCase {
    const char* name;
    ReadBackCase encoding;
    // Over the 37 rows of the test, {18} cuts bands of 18, 18 and 1, and {2, 9} cuts 2, 9, 9, 9
    // and 8.
    std::vector<std::int32_t> heights;
};

// Encodings with padded rows and with spare bits in a row's last byte, cut into bands of one row,
// of uneven heights, into a last band of one row, and into one band of the whole.
const BandCase BandCases[] = {
    {"Indexed1RowByRow", {"Indexed1", 1, false}, {1}},
    {"Indexed4Uneven", {"Indexed4", 4, false}, {7, 3, 11}},
    {"Rgb24LastBandOneRow", {"Rgb24", 24, false}, {18}},
    {"BitFields16Uneven", {"BitFields16", 16, true}, {2, 9}},
    {"Rgb32Whole", {"Rgb32", 32, false}, {37}},
};

class BandTest : public BitmapFileTest, public testing::WithParamInterface<BandCase> {};

// However the rows are cut into bands, the file is the one the whole image gives.
TEST_P(BandTest, FileEqualsTheWholeImages)
{
    auto indexAt = [](int x, int y, std::size_t n) { return static_cast<std::size_t>(x * 5 + y * 3) % n; };
    const std::size_t colors = GetParam().encoding.bitCount == 1 ? 2 : 4;
    // A width of 13 leaves 3 spare bits in a row at 1 bit, 4 at 4 bits, and one byte of padding at
    // 24 bits.
    const FakeSource whole = patternSource(GetParam().encoding, 13, 37, colors, indexAt);
    writeBitmapFile(whole, (dir_ / "whole.bmp").string());
    FakeBands bands(whole, GetParam().heights);

    writeBitmapFile(bands, (dir_ / "bands.bmp").string());

    EXPECT_EQ(readAll(dir_ / "bands.bmp"), readAll(dir_ / "whole.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Cuts, BandTest, testing::ValuesIn(BandCases), RowName);

struct BrokenBandCase {
    const char* name;
    void (*spoil)(BitmapBands::Band&);
};

// Applied to the second band, which holds rows 8 to 13 of 20. One row more reaches row 14, which
// the first band already gave; one row less leaves out row 13. The colour table grows from four
// entries to five.
const BrokenBandCase BrokenBandCases[] = {
    {"OverlapsTheBandBelow", [](BitmapBands::Band& band) { band.view.height += 1; }},
    {"LeavesAGap", [](BitmapBands::Band& band) { band.view.height -= 1; }},
    {"OtherBitCount", [](BitmapBands::Band& band) { band.view.bitCount = 24; }},
    {"OtherColourTable", [](BitmapBands::Band& band) { band.view.colorTable.push_back({}); }},
};

class BrokenBandTest : public BitmapFileTest, public testing::WithParamInterface<BrokenBandCase> {};

// A band that does not fit the ones below it is the source's fault, found before its rows are
// written; the file written before stays whole, and nothing is left beside it.
TEST_P(BrokenBandTest, IsAProgrammingErrorThatLeavesTheEarlierFile)
{
    const FakeSource whole = patternSource({"Indexed8", 8, false}, 9, 20, 4, [](int x, int y, std::size_t n) {
        return static_cast<std::size_t>(x + y) % n;
    });
    const fs::path path = dir_ / "out.bmp";
    writeBytes(path, "an older picture");
    FakeBands bands(whole, {6});
    // The second band is the first that has one below it to disagree with.
    bands.spoilAt = 2;
    bands.spoil = GetParam().spoil;

    EXPECT_THROW(writeBitmapFile(bands, path.string()), std::invalid_argument);
    EXPECT_EQ(readAll(path), Bytes(std::begin("an older picture"), std::end("an older picture") - 1));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Bands, BrokenBandTest, testing::ValuesIn(BrokenBandCases), RowName);

// What painting a band throws part way through the image reaches the caller, and the file written
// before stays whole.
TEST_F(BitmapFileTest, FailingBandLeavesTheEarlierFileAsItWas)
{
    const FakeSource whole(8, 30, 32);
    const fs::path path = dir_ / "out.bmp";
    writeBytes(path, "an older picture");
    FakeBands bands(whole, {4});
    // Two bands, the lowest eight rows, have been handed out when the third request throws.
    bands.failAt = 3;

    EXPECT_THROW(writeBitmapFile(bands, path.string()), OutOfResourcesError);
    EXPECT_EQ(readAll(path), Bytes(std::begin("an older picture"), std::end("an older picture") - 1));
    // The writer gives up at the failure and does not ask for a further band.
    EXPECT_EQ(bands.asked, 3u);
}

} // namespace
