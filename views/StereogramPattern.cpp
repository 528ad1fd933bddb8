#include "StereogramPattern.h"

#include "FileReading.h"
#include "SystemColors.h"

#include <QPainter>

#include <algorithm>
#include <mutex>

#include <sys/stat.h>

#include <cerrno>

namespace dovrik {

namespace {

// A picture file larger than this is no pattern tile; it is refused before it is decoded.
constexpr std::size_t MaxPatternFileBytes = std::size_t{64} << 20;

// SplitMix64's finaliser: every bit of the input reaches every bit of the output, so neighbouring
// rows and columns give unrelated dots.
std::uint64_t mixed(std::uint64_t value)
{
    value += 0x9e3779b97f4a7c15U;
    value = (value ^ (value >> 30U)) * 0xbf58476d1ce4e5b9U;
    value = (value ^ (value >> 27U)) * 0x94d049bb133111ebU;
    return value ^ (value >> 31U);
}

QImage readTile(const std::string& path, std::int32_t period, QRgb page)
{
    const FileDescriptor file = openForReading(path);
    if (!file.isOpen())
        throw PatternFileError("cannot open the pattern file", path, errno);
    std::string bytes;
    switch (readToEnd(file.get(), bytes, MaxPatternFileBytes)) {
    case ReadStatus::Complete:
        break;
    case ReadStatus::Failed:
        throw PatternFileError("cannot read the pattern file", path, errno);
    case ReadStatus::TooLarge:
        throw PatternFileError("the pattern file is too large", path, EFBIG);
    }
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())) ||
        picture.width() < 1 || picture.height() < 1)
        throw PatternFileError("the pattern file holds no picture", path, 0);
    // One period wide, so that the page shows the picture whole and repeated edge to edge; what
    // is transparent in it shows the page's colour.
    const int height = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(picture.height()) * period / picture.width())));
    QImage tile(period, height, QImage::Format_RGB32);
    tile.fill(page);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, period, height), picture);
    painter.end();
    return tile;
}

// The tile of the file last read, kept while the file is the same (its inode, size and time of
// change) and asked for at the same period on the same page: the preview lays a view out at every
// key, and would read and scale the picture as often.
QImage cachedTile(const std::string& path, std::int32_t period, QRgb page)
{
    struct Kept {
        std::string path;
        std::int32_t period = 0;
        QRgb page = 0;
        struct stat status {};
        QImage tile;
    };
    static std::mutex mutex;
    static Kept kept;
    struct stat status {};
    const bool known = ::stat(path.c_str(), &status) == 0;
    const std::lock_guard lock(mutex);
    if (known && !kept.tile.isNull() && kept.path == path && kept.period == period && kept.page == page &&
        kept.status.st_ino == status.st_ino && kept.status.st_dev == status.st_dev &&
        kept.status.st_size == status.st_size && kept.status.st_mtim.tv_sec == status.st_mtim.tv_sec &&
        kept.status.st_mtim.tv_nsec == status.st_mtim.tv_nsec)
        return kept.tile;
    QImage tile = readTile(path, period, page);
    kept = {path, period, page, status, tile};
    if (!known)
        kept.tile = QImage();
    return tile;
}

} // namespace

StereogramPattern::StereogramPattern(const RenderSettings& settings)
    : page_(resolveColor(settings.pageColor).rgb()), font_(resolveColor(settings.font.color).rgb()),
      seed_(settings.autostereogram.seed)
{
    if (!settings.autostereogram.pattern.empty())
        tile_ = cachedTile(settings.autostereogram.pattern, settings.autostereogram.period, page_);
}

void StereogramPattern::shadeRow(std::int64_t row, std::vector<std::uint8_t>& shades) const
{
    const std::uint64_t rowKey = mixed((std::uint64_t{seed_} << 32U) ^ static_cast<std::uint64_t>(row));
    for (std::size_t column = 0; column < shades.size(); ++column)
        shades[column] = static_cast<std::uint8_t>(mixed(rowKey + column) % Shades);
}

QRgb StereogramPattern::mixedShade(int weight, int steps) const
{
    const auto mix = [weight, steps](int from, int to) {
        return (from * (steps - weight) + to * weight + steps / 2) / steps;
    };
    return qRgb(mix(qRed(page_), qRed(font_)), mix(qGreen(page_), qGreen(font_)),
                mix(qBlue(page_), qBlue(font_)));
}

std::vector<QRgb> StereogramPattern::mixedShades(int steps) const
{
    std::vector<QRgb> colours;
    for (int weight = 0; weight <= steps; ++weight)
        if (const QRgb colour = mixedShade(weight, steps);
            std::find(colours.begin(), colours.end(), colour) == colours.end())
            colours.push_back(colour);
    return colours;
}

QRgb StereogramPattern::tilePixel(std::int64_t row, std::int64_t column) const
{
    const auto wrapped = [](std::int64_t value, int size) {
        const std::int64_t rest = value % size;
        return static_cast<int>(rest < 0 ? rest + size : rest);
    };
    return reinterpret_cast<const QRgb*>(
        tile_.constScanLine(wrapped(row, tile_.height())))[wrapped(column, tile_.width())];
}

} // namespace dovrik
