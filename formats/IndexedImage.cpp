/*
 * Turns a picture into an 8-bit indexed one. indexedPixels walks the rows, asks indexFor for an
 * index whenever the colour differs from the pixel before, and returns nothing as soon as there is
 * none. exactlyIndexed passes it a function that fills the table in order of first appearance, so
 * pixels A, B, A become 0, 1, 0.
 */
#include "IndexedImage.h"

#include <new>
#include <unordered_map>

namespace dovrik {

std::optional<QImage> indexedPixels(const QImage& picture, const QList<QRgb>& table,
                                    const std::function<std::optional<uchar>(QRgb)>& indexFor)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    // An empty picture also gives a null image; only a null result from a picture with pixels
    // means the allocation failed.
    if (indexed.isNull() && !source.isNull())
        throw std::bad_alloc();
    QRgb last = 0;
    uchar lastIndex = 0;
    bool haveLast = false;
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* target = indexed.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const QRgb color = row[x] | 0xFF000000U;
            if (!haveLast || color != last) {
                const std::optional<uchar> index = indexFor(color);
                if (!index)
                    return std::nullopt;
                last = color;
                lastIndex = *index;
                haveLast = true;
            }
            target[x] = lastIndex;
        }
    }
    // Set last: indexFor may have grown the table.
    indexed.setColorTable(table);
    // The same picture: a file written from it says the same size on paper.
    indexed.setDotsPerMeterX(picture.dotsPerMeterX());
    indexed.setDotsPerMeterY(picture.dotsPerMeterY());
    return indexed;
}

std::optional<QImage> exactlyIndexed(const QImage& picture)
{
    QList<QRgb> table;
    std::unordered_map<QRgb, uchar> indexOf;
    return indexedPixels(picture, table, [&](QRgb color) -> std::optional<uchar> {
        auto found = indexOf.find(color);
        if (found == indexOf.end()) {
            // Tested before the cast below: the 256th colour gets index 255, and a 257th would
            // wrap round to 0 in a uchar.
            if (table.size() == 256)
                return std::nullopt;
            found = indexOf.emplace(color, static_cast<uchar>(table.size())).first;
            table.push_back(color);
        }
        return found->second;
    });
}

} // namespace dovrik
