#include "ExportTarget.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <string_view>

namespace dovrik {

namespace {

struct ExportFilter {
    const char* caption;
    // Without the dot; the first is the one a bare name gets. Empty entries fill the row.
    std::array<std::string_view, 2> extensions;
};

constexpr std::array<ExportFilter, 5> exportFilters{{
    {"PNG 画像", {"png"}},
    {"JPEG 画像", {"jpg", "jpeg"}},
    {"ビットマップ", {"bmp"}},
    {"JPS ステレオ画像", {"jps"}},
    {"PNS ステレオ画像", {"pns"}},
}};

QString extensionText(std::string_view extension)
{
    return QString::fromLatin1(extension.data(), static_cast<qsizetype>(extension.size()));
}

bool namedByAFilter(const QString& extension)
{
    for (const ExportFilter& filter : exportFilters)
        for (const std::string_view known : filter.extensions)
            if (!known.empty() && extension.compare(extensionText(known), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// formatForPath is the one place that ties extensions to formats.
ImageFileFormat formatOf(const QString& path)
{
    return formatForPath(QFile::encodeName(path).toStdString());
}

} // namespace

QStringList exportFilterNames()
{
    QStringList names;
    for (const ExportFilter& filter : exportFilters) {
        QStringList patterns;
        for (const std::string_view extension : filter.extensions)
            if (!extension.empty())
                patterns.push_back(QStringLiteral("*.") + extensionText(extension));
        names.push_back(QString::fromUtf8(filter.caption) + QStringLiteral(" (") +
                        patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return names;
}

ExportTarget exportTarget(const QString& typedPath, int filterIndex)
{
    const ExportFilter& filter =
        exportFilters[filterIndex >= 0 && filterIndex < static_cast<int>(exportFilters.size()) ? filterIndex
                                                                                               : 0];
    const QString filterExtension = extensionText(filter.extensions[0]);
    const QString fileName = QFileInfo(typedPath).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        const QString path = typedPath + QLatin1Char('.') + filterExtension;
        return {path, formatOf(path)};
    }
    if (namedByAFilter(fileName.mid(dot + 1)))
        return {typedPath, formatOf(typedPath)};
    return {typedPath, formatOf(QStringLiteral("x.") + filterExtension)};
}

} // namespace dovrik
