// MPO files taken apart as a stereo viewer takes them: the JPEG pictures that the MP index points
// at, each the eye's own JPEG file but for its MPF segment; then read by exiftool and Pillow, which
// viewers and stereo photo tools are built on.
#include "ImageFile.h"

#include "OffscreenApplication.h"
#include "TableRows.h"
#include "TempFolderTest.h"
#include "WholeView.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace dovrik;
using namespace Qt::StringLiterals;
using namespace std::string_literals;

namespace {

const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

RenderJob floatingText(ViewMode view)
{
    RenderJob job;
    job.text = shareText(U"ab#cd#\r\n浮かぶ#文字#");
    RenderSettings& settings = job.settings;
    settings.font.name = "DejaVu Sans";
    settings.font.height = -16;
    settings.referenceStripes = true;
    settings.shift = 4;
    settings.viewMode = view;
    return job;
}

QImage eyePicture(const RenderJob& job, ViewMode eye)
{
    RenderJob one = job;
    one.settings.viewMode = eye;
    return viewImage(one);
}

// The eye's picture as a JPEG file of its own, made by Qt's encoder at JPEG's quality.
QByteArray eyeJpeg(const RenderJob& job, ViewMode eye, int dotsPerMetre)
{
    QImage picture = eyePicture(job, eye);
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    EXPECT_TRUE(writer.write(picture)) << writer.errorString().toStdString();
    return bytes;
}

std::uint32_t byteAt(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes.at(at));
}

// A marker segment: where its marker lies and its size, the marker's two bytes included.
struct Segment {
    std::uint32_t marker;
    std::size_t at;
    std::size_t size;
};

// A JPEG picture in the file: its segments before the first scan, and where it ends, after EOI.
struct Picture {
    std::size_t start;
    std::vector<Segment> head;
    std::size_t end;
};

// The picture whose SOI is at start, its markers walked as a decoder walks them; nothing where there
// is no whole JPEG picture.
std::optional<Picture> pictureAt(const std::string& bytes, std::size_t start)
{
    if (start + 2 > bytes.size() || byteAt(bytes, start) != 0xFF || byteAt(bytes, start + 1) != 0xD8)
        return std::nullopt;
    Picture picture{start, {}, 0};
    bool scanned = false;
    for (std::size_t at = start + 2; at + 2 <= bytes.size();) {
        if (byteAt(bytes, at) != 0xFF)
            return std::nullopt;
        const std::uint32_t marker = byteAt(bytes, at + 1);
        if (marker == 0xD9) {
            picture.end = at + 2;
            return picture;
        }
        if (at + 4 > bytes.size())
            return std::nullopt;
        const std::size_t size = 2 + (byteAt(bytes, at + 2) << 8 | byteAt(bytes, at + 3));
        if (!scanned)
            picture.head.push_back({marker, at, size});
        at += size;
        if (marker == 0xDA) {
            scanned = true;
            // The coded data runs to the next marker that is neither a stuffed 0 nor a restart.
            while (at + 1 < bytes.size() && !(byteAt(bytes, at) == 0xFF && byteAt(bytes, at + 1) != 0 &&
                                              (byteAt(bytes, at + 1) < 0xD0 || byteAt(bytes, at + 1) > 0xD7)))
                ++at;
        }
    }
    return std::nullopt;
}

struct Field {
    std::uint32_t type;
    std::uint32_t count;
    std::string value; // its bytes, fetched from where the field points when they are more than 4
};

struct Directory {
    std::map<std::uint32_t, Field> fields;
    std::uint32_t next;
};

// The TIFF structure of an MPF segment, read in the byte order its endian mark says; its offsets
// count from that mark.
class MpfData {
public:
    explicit MpfData(std::string data) : data_(std::move(data))
    {
        EXPECT_TRUE(data_.starts_with("MM\0\x2A"s) || data_.starts_with("II\x2A\0"s)) << "no endian mark";
        bigEndian_ = data_.starts_with("MM");
    }

    // The number of size bytes at at in bytes, a part of the data.
    std::uint32_t number(const std::string& bytes, std::size_t at, std::size_t size) const
    {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= byteAt(bytes, at + i) << 8 * (bigEndian_ ? size - 1 - i : i);
        return value;
    }

    std::uint32_t number(std::size_t at, std::size_t size) const { return number(data_, at, size); }

    std::uint32_t firstDirectory() const { return number(4, 4); }

    Directory directoryAt(std::uint32_t offset) const
    {
        Directory read{{}, 0};
        const std::uint32_t count = number(offset, 2);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t entry = offset + 2 + 12 * std::size_t{i};
            const std::uint32_t type = number(entry + 2, 2);
            const std::uint32_t values = number(entry + 4, 4);
            // SHORT, LONG, RATIONAL, UNDEFINED and SRATIONAL, the types the MP tags have.
            const std::map<std::uint32_t, std::size_t> sizes{{3, 2}, {4, 4}, {5, 8}, {7, 1}, {10, 8}};
            EXPECT_TRUE(sizes.contains(type)) << "type " << type;
            const std::size_t size = sizes.contains(type) ? sizes.at(type) * values : 4;
            const std::size_t valueAt = size <= 4 ? entry + 8 : number(entry + 8, 4);
            read.fields[number(entry, 2)] = {type, values, data_.substr(valueAt, size)};
        }
        read.next = number(offset + 2 + 12 * std::size_t{count}, 4);
        return read;
    }

    std::uint32_t longValue(const Field& field) const
    {
        EXPECT_EQ(field.type, 4U);
        EXPECT_EQ(field.count, 1U);
        return number(field.value, 0, 4);
    }

private:
    std::string data_;
    bool bigEndian_ = true;
};

std::set<std::uint32_t> tagsOf(const Directory& directory)
{
    std::set<std::uint32_t> tags;
    for (const auto& [tag, field] : directory.fields)
        tags.insert(tag);
    return tags;
}

constexpr std::uint32_t MpfVersion = 0xB000;
constexpr std::uint32_t NumberOfImages = 0xB001;
constexpr std::uint32_t MpEntry = 0xB002;
constexpr std::uint32_t IndividualNumber = 0xB101;
constexpr std::uint32_t BaseViewpoint = 0xB204;

// The picture's MP Attribute IFD: its number among the viewpoints, the left eye's the base, and
// nothing the settings cannot say (no convergence angle, no baseline length).
void expectAttributes(const MpfData& data, const Directory& attributes, std::uint32_t viewpoint)
{
    EXPECT_EQ(tagsOf(attributes), (std::set{MpfVersion, IndividualNumber, BaseViewpoint}));
    EXPECT_EQ(attributes.fields.at(MpfVersion).type, 7U);
    EXPECT_EQ(attributes.fields.at(MpfVersion).value, "0100");
    EXPECT_EQ(data.longValue(attributes.fields.at(IndividualNumber)), viewpoint);
    EXPECT_EQ(data.longValue(attributes.fields.at(BaseViewpoint)), 1U);
    EXPECT_EQ(attributes.next, 0U);
}

// The bytes of the segment's picture without the segment.
std::string withoutSegment(const std::string& bytes, const Picture& picture, const Segment& segment)
{
    return bytes.substr(picture.start, segment.at - picture.start) +
           bytes.substr(segment.at + segment.size, picture.end - segment.at - segment.size);
}

struct LayoutCase {
    const char* name;
    ViewMode view;
    std::int32_t pixelsPerInch;
    int dotsPerMetre; // the density as Qt's images count it, from which Qt writes JFIF's
};

// The eyes whatever the view, and JFIF's density as a JPEG file says it.
const LayoutCase layoutCases[] = {
    {"ParallelAt96", ViewMode::Parallel, 96, 3780},
    {"AnaglyphAt300", ViewMode::Anaglyph, 300, 11811},
    {"AutostereogramAt144", ViewMode::Autostereogram, 144, 5669},
    // JFIF counts in 16 bits: the most it holds, 65,535 per inch.
    {"CrossPastJfifsField", ViewMode::Cross, 70000, 2580118},
};

class MpoLayout : public TempFolderTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(MpoLayout, TwoJpegsOfTheEyesThatTheIndexPointsAt)
{
    const LayoutCase& row = GetParam();
    const RenderJob job = floatingText(row.view);
    const std::string path = (dir_ / "pair.mpo").string();
    writeImageFile(job, ImageFileFormat::Mpo, path, row.pixelsPerInch);
    const std::string bytes = readBytes(path);

    const std::optional<Picture> first = pictureAt(bytes, 0);
    ASSERT_TRUE(first);
    const std::optional<Picture> second = pictureAt(bytes, first->end);
    ASSERT_TRUE(second) << "no second picture right after the first";
    EXPECT_EQ(second->end, bytes.size()) << "bytes after the second picture";
    // JFIF's segment, then MPF's, before any other.
    for (const Picture* picture : {&*first, &*second}) {
        ASSERT_GE(picture->head.size(), 2U);
        EXPECT_EQ(picture->head[0].marker, 0xE0U);
        EXPECT_EQ(bytes.substr(picture->head[0].at + 4, 5), "JFIF\0"s);
        EXPECT_EQ(picture->head[1].marker, 0xE2U);
        EXPECT_EQ(bytes.substr(picture->head[1].at + 4, 4), "MPF\0"s);
        EXPECT_EQ(picture->head[1].at, picture->head[0].at + picture->head[0].size);
        for (std::size_t i = 2; i < picture->head.size(); ++i)
            EXPECT_NE(picture->head[i].marker, 0xE2U) << "a second APP2 segment";
    }

    const Segment& indexSegment = first->head[1];
    const std::size_t mark = indexSegment.at + 8;
    const MpfData index(bytes.substr(mark, indexSegment.at + indexSegment.size - mark));
    const Directory indexDirectory = index.directoryAt(index.firstDirectory());
    EXPECT_EQ(tagsOf(indexDirectory), (std::set{MpfVersion, NumberOfImages, MpEntry}));
    EXPECT_EQ(indexDirectory.fields.at(MpfVersion).value, "0100");
    EXPECT_EQ(index.longValue(indexDirectory.fields.at(NumberOfImages)), 2U);
    const Field& entries = indexDirectory.fields.at(MpEntry);
    EXPECT_EQ(entries.type, 7U);
    ASSERT_EQ(entries.value.size(), 32U);
    // Disparity images in JPEG, the first the representative one, at offset 0; the second's offset
    // counts from the endian mark. Neither depends on another.
    const auto entry = [&](std::size_t image, std::size_t at) {
        return index.number(entries.value, 16 * image + at, 4);
    };
    EXPECT_EQ(entry(0, 0), 0x20020002U);
    EXPECT_EQ(entry(0, 4), first->end);
    EXPECT_EQ(entry(0, 8), 0U);
    EXPECT_EQ(entry(1, 0), 0x00020002U);
    EXPECT_EQ(entry(1, 4), second->end - second->start);
    EXPECT_EQ(mark + entry(1, 8), second->start);
    EXPECT_EQ(entry(0, 12), 0U);
    EXPECT_EQ(entry(1, 12), 0U);
    ASSERT_NE(indexDirectory.next, 0U) << "no MP Attribute IFD for the first picture";
    expectAttributes(index, index.directoryAt(indexDirectory.next), 1);

    const Segment& secondSegment = second->head[1];
    const std::size_t secondMark = secondSegment.at + 8;
    const MpfData secondData(bytes.substr(secondMark, secondSegment.at + secondSegment.size - secondMark));
    expectAttributes(secondData, secondData.directoryAt(secondData.firstDirectory()), 2);

    const QByteArray left = eyeJpeg(job, ViewMode::LeftEye, row.dotsPerMetre);
    const QByteArray right = eyeJpeg(job, ViewMode::RightEye, row.dotsPerMetre);
    ASSERT_NE(left, right) << "the eyes are alike and the order is not tested";
    const std::string firstJpeg = withoutSegment(bytes, *first, indexSegment);
    const std::string secondJpeg = withoutSegment(bytes, *second, secondSegment);
    EXPECT_TRUE(firstJpeg == left.toStdString()) << "the first picture is not the left eye's JPEG";
    EXPECT_TRUE(secondJpeg == right.toStdString()) << "the second picture is not the right eye's JPEG";
}

INSTANTIATE_TEST_SUITE_P(Rows, MpoLayout, testing::ValuesIn(layoutCases), RowName);

// The result of a reader run on a file; a reader that cannot start fails the test.
struct ReaderRun {
    int exitCode;
    QByteArray output;
    std::string errors;
};

ReaderRun runReader(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted(-1))
        << program.toStdString() << ": " << process.errorString().toStdString();
    process.waitForFinished(-1);
    return {process.exitCode(), process.readAllStandardOutput(),
            process.readAllStandardError().toStdString()};
}

class MpoReaders : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        path_ = (dir_ / "pair.mpo").string();
        writeImageFile(job_, ImageFileFormat::Mpo, path_, 96);
        const std::string bytes = readBytes(path_);
        const std::optional<Picture> first = pictureAt(bytes, 0);
        ASSERT_TRUE(first);
        secondStart_ = first->end;
        fileSize_ = bytes.size();
    }

    const RenderJob job_ = floatingText(ViewMode::Parallel);
    const QImage left_ = eyePicture(job_, ViewMode::LeftEye);
    const QImage right_ = eyePicture(job_, ViewMode::RightEye);
    std::string path_;
    std::size_t secondStart_ = 0;
    std::size_t fileSize_ = 0;
};

TEST_F(MpoReaders, ExiftoolReadsTwoDisparityImagesWithoutAWarning)
{
    // -validate adds its own checks to the reading; -ee reads the second picture's segment too.
    const ReaderRun run =
        runReader(QStringLiteral(DOVRIK_EXIFTOOL), {u"-j"_s, u"-a"_s, u"-ee"_s, u"-G3:1"_s, u"-validate"_s,
                                                    u"-all:all"_s, QString::fromStdString(path_)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const QJsonObject tags = QJsonDocument::fromJson(run.output).array().at(0).toObject();
    ASSERT_FALSE(tags.isEmpty()) << run.output.toStdString();
    for (const QString& key : tags.keys())
        EXPECT_FALSE(key.endsWith(u"Warning"_s) || key.endsWith(u"Error"_s))
            << key.toStdString() << ": " << tags.value(key).toString().toStdString();
    EXPECT_EQ(tags.value(u"ExifTool:Validate"_s).toString(), u"OK"_s);
    EXPECT_EQ(tags.value(u"File:FileType"_s).toString(), u"MPO"_s);
    EXPECT_EQ(tags.value(u"MPF0:NumberOfImages"_s).toInt(), 2);
    EXPECT_EQ(tags.value(u"MPImage1:MPImageFlags"_s).toString(), u"Representative image"_s);
    for (const QString& image : {u"MPImage1"_s, u"MPImage2"_s}) {
        EXPECT_EQ(tags.value(image + u":MPImageFormat"_s).toString(), u"JPEG"_s);
        EXPECT_EQ(tags.value(image + u":MPImageType"_s).toString(), u"Multi-frame Disparity"_s);
    }
    // exiftool gives the second picture's start in the file.
    EXPECT_EQ(tags.value(u"MPImage2:MPImageStart"_s).toInteger(), static_cast<qint64>(secondStart_));
    EXPECT_EQ(tags.value(u"MPImage2:MPImageLength"_s).toInteger(),
              static_cast<qint64>(fileSize_ - secondStart_));
    for (const auto& [document, number] : {std::pair{u""_s, 1}, std::pair{u"Doc2:"_s, 2}}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(tags.value(document + u"MPF0:MPIndividualNum"_s).toInt(), number);
        EXPECT_EQ(tags.value(document + u"MPF0:BaseViewpointNum"_s).toInt(), 1);
        EXPECT_EQ(tags.value(document + u"File:ImageWidth"_s).toInt(), left_.width());
        EXPECT_EQ(tags.value(document + u"File:ImageHeight"_s).toInt(), left_.height());
    }
}

double meanDifference(const QImage& a, const QImage& b)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    long long difference = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            difference +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return static_cast<double>(difference) / (3.0 * first.width() * first.height());
}

// Pillow opens it as an MPO of two frames and saves each frame as a PNG file beside it.
constexpr char PillowScript[] = R"(
import json, sys
from PIL import Image
with Image.open(sys.argv[1]) as image:
    sizes = []
    for index in range(image.n_frames):
        image.seek(index)
        image.save(f"{sys.argv[2]}/frame{index}.png")
        sizes.append(list(image.size))
    print(json.dumps({"format": image.format, "frames": image.n_frames, "sizes": sizes}))
)";

TEST_F(MpoReaders, PillowReadsAFrameForEachEye)
{
    const QString folder = QString::fromStdString(dir_.string());
    const ReaderRun run =
        runReader(QStringLiteral(DOVRIK_SYSTEM_PYTHON),
                  {u"-c"_s, QString::fromLatin1(PillowScript), QString::fromStdString(path_), folder});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const QJsonObject read = QJsonDocument::fromJson(run.output).object();
    EXPECT_EQ(read.value(u"format"_s).toString(), u"MPO"_s);
    ASSERT_EQ(read.value(u"frames"_s).toInt(), 2);
    const QJsonArray sizes = read.value(u"sizes"_s).toArray();
    ASSERT_EQ(sizes.size(), 2);
    for (const auto& [index, eye, other] : {std::tuple{0, &left_, &right_}, std::tuple{1, &right_, &left_}}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(sizes.at(index).toArray(), (QJsonArray{eye->width(), eye->height()}));
        const QImage frame(folder + u"/frame"_s + QString::number(index) + u".png"_s);
        ASSERT_EQ(frame.size(), eye->size());
        // At quality 95 no level strays far; the other eye's picture, its glyphs shifted, lies much
        // further off.
        const double own = meanDifference(frame, *eye);
        EXPECT_LT(own, 3.0);
        EXPECT_LT(own * 4, meanDifference(frame, *other));
    }
}

} // namespace
