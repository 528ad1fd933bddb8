/*
 * Turns the rows of the format table into the export dialog's filter texts, and a typed name with
 * a filter index into the path and format to write. Both functions take their rows from the same
 * sorted list, so an index into the filter names leads back to the row that made that name.
 */
#include "ExportTarget.h"

#include "FormatTable.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <string_view>
#include <vector>

namespace dovrik {

namespace {

// The format table's rows in the dialog's order.
std::vector<const FormatRow*> exportFilters()
{
    std::vector<const FormatRow*> filters;
    for (const FormatRow& row : formatTable())
        filters.push_back(&row);
    // The sort does not keep the table's order for equal positions, so dialogPosition has to be
    // distinct for an index to be dependable.
    std::sort(filters.begin(), filters.end(),
              [](const FormatRow* a, const FormatRow* b) { return a->dialogPosition < b->dialogPosition; });
    return filters;
}

QString extensionText(std::string_view extension)
{
    return QString::fromLatin1(extension.data(), static_cast<qsizetype>(extension.size()));
}

} // namespace

QStringList exportFilterNames()
{
    QStringList names;
    for (const FormatRow* filter : exportFilters()) {
        QStringList patterns;
        for (const std::string_view extension : filter->extensions)
            if (!extension.empty())
                patterns.push_back(QStringLiteral("*.") + extensionText(extension));
        names.push_back(QCoreApplication::translate("dovrik::ExportTarget", filter->caption) +
                        QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return names;
}

ExportTarget exportTarget(const QString& typedPath, int filterIndex)
{
    const std::vector<const FormatRow*> filters = exportFilters();
    const FormatRow& filter =
        *filters[filterIndex >= 0 && static_cast<std::size_t>(filterIndex) < filters.size()
                     ? static_cast<std::size_t>(filterIndex)
                     : 0];
    // Just the last part of the path is searched: "/a.b/pic" counts as a name without an
    // extension, although its folder has a dot.
    const QString fileName = QFileInfo(typedPath).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {typedPath + QLatin1Char('.') + extensionText(filter.extensions[0]), filter.format};
    // With "x.y.png" the lookup sees "png" alone.
    const auto named = formatForExtension(fileName.mid(dot + 1).toStdString());
    return {typedPath, named.value_or(filter.format)};
}

} // namespace dovrik
