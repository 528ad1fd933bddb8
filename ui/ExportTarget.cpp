/*
 * Builds the captions of the export dialog and resolves a typed name to a path and format. Both
 * functions read the same table, and the position of a row in it is the filter index that links a
 * caption to its format.
 */
#include "ExportTarget.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>
#include <string_view>

namespace dovrik {

namespace {

struct ExportFilter {
    const char* caption;
    ImageFileFormat format;
    // Without the dot; the first is the one a bare name gets. Empty entries fill the row.
    std::array<std::string_view, 2> extensions;
};

// Reordering rows changes what a filter index means, and the first row is also the fallback.
constexpr std::array<ExportFilter, 6> exportFilters{{
    {QT_TRANSLATE_NOOP("dovrik::ExportTarget", "PNG 画像"), ImageFileFormat::Png, {"png"}},
    {QT_TRANSLATE_NOOP("dovrik::ExportTarget", "JPEG 画像"), ImageFileFormat::Jpeg, {"jpg", "jpeg"}},
    {QT_TRANSLATE_NOOP("dovrik::ExportTarget", "ビットマップ"), ImageFileFormat::Bmp, {"bmp"}},
    {QT_TRANSLATE_NOOP("dovrik::ExportTarget", "JPS ステレオ画像"), ImageFileFormat::Jps, {"jps"}},
    {QT_TRANSLATE_NOOP("dovrik::ExportTarget", "PNS ステレオ画像"), ImageFileFormat::Pns, {"pns"}},
    {QT_TRANSLATE_NOOP("dovrik::ExportTarget", "ウィグル GIF アニメーション"), ImageFileFormat::Gif, {"gif"}},
}};

QString extensionText(std::string_view extension)
{
    return QString::fromLatin1(extension.data(), static_cast<qsizetype>(extension.size()));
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
        // The JPEG row, for example, ends in " (*.jpg *.jpeg)".
        names.push_back(QCoreApplication::translate("dovrik::ExportTarget", filter.caption) + QStringLiteral(" (") +
                        patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return names;
}

ExportTarget exportTarget(const QString& typedPath, int filterIndex)
{
    const ExportFilter& filter =
        exportFilters[filterIndex >= 0 && filterIndex < static_cast<int>(exportFilters.size()) ? filterIndex
                                                                                               : 0];
    // Only the last path component is searched, so a dot in a folder does not count: "/a.b/c" with
    // filter 0 becomes "/a.b/c.png".
    const QString fileName = QFileInfo(typedPath).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {typedPath + QLatin1Char('.') + extensionText(filter.extensions[0]), filter.format};
    // The path is left alone from here on; the chosen filter supplies a format only when the
    // extension names none.
    const auto named = formatForExtension(fileName.mid(dot + 1).toStdString());
    return {typedPath, named.value_or(filter.format)};
}

} // namespace dovrik
