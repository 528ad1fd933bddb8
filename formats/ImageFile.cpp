#include "ImageFile.h"

#include "FormatSizeLimit.h"
#include "FormatTable.h"

#include <QString>

#include <algorithm>

namespace dovrik {

namespace {

// The checks a file of row's format makes once the view is laid out: the format's size limit, then,
// with a budget, the reservation of the memory it takes, which lease holds until the file is
// written.
LaidOutCheck laidOutChecks(const FormatRow& row, const Banding& banding, MemoryBudget* budget,
                           std::optional<MemoryBudget::Lease>& lease)
{
    return [&row, &banding, budget, &lease](const ViewPlan& view) {
        const PixelSize picture = row.writer.picturesOneEye()
                                      ? view.layout.geometry.singlePanel
                                      : PixelSize{view.size.width(), view.size.height()};
        checkFormatSize(picture, row.format);
        if (budget)
            lease.emplace(budget->reserve(row.writer.memory(view, banding)));
    };
}

} // namespace

std::optional<ImageFileFormat> formatForExtension(std::string_view extension)
{
    const QString text = QString::fromUtf8(extension);
    for (const FormatRow& row : formatTable())
        for (const std::string_view known : row.extensions)
            if (!known.empty() &&
                text.compare(QLatin1StringView(known.data(), static_cast<qsizetype>(known.size())),
                             Qt::CaseInsensitive) == 0)
                return row.format;
    return std::nullopt;
}

ImageFileFormat formatForPath(std::string_view path)
{
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    if (dot == std::string_view::npos)
        return ImageFileFormat::Bmp;
    return formatForExtension(name.substr(dot + 1)).value_or(ImageFileFormat::Bmp);
}

void writeImageFile(const RenderJob& job, ImageFileFormat format, const std::string& path,
                    std::int32_t pixelsPerInch, SpecialTarget special, std::size_t jobs, MemoryBudget* budget)
{
    const FormatRow& row = formatRow(format);
    const Banding banding{std::clamp<std::size_t>(jobs, 1, MaxImageThreads)};
    std::optional<MemoryBudget::Lease> lease;
    const LaidOutCheck checks = laidOutChecks(row, banding, budget, lease);
    // A copy of the job shares its text.
    RenderJob shown = job;
    if (row.crossed)
        shown.settings.viewMode = ViewMode::Cross;
    if (!row.writer.holdsTransparency())
        shown.settings.transparent = false;
    row.writer.write({shown, path, pixelsPerInch, special, banding, checks});
}

} // namespace dovrik
