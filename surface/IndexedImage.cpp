#include "IndexedImage.h"

#include <new>
#include <unordered_map>

namespace dovrik {

std::optional<QImage> exactlyIndexed(const QImage& picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    if (indexed.isNull() && !source.isNull())
        throw std::bad_alloc();
    QList<QRgb> table;
    std::unordered_map<QRgb, uchar> indexOf;
    // Runs of one colour are the rule (the page, the stripes, the ink), so the last colour's index is
    // kept at hand.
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
                auto found = indexOf.find(color);
                if (found == indexOf.end()) {
                    if (table.size() == 256)
                        return std::nullopt;
                    found = indexOf.emplace(color, static_cast<uchar>(table.size())).first;
                    table.push_back(color);
                }
                last = color;
                lastIndex = found->second;
                haveLast = true;
            }
            target[x] = lastIndex;
        }
    }
    indexed.setColorTable(table);
    // The same picture: a file written from it says the same size on paper.
    indexed.setDotsPerMeterX(picture.dotsPerMeterX());
    indexed.setDotsPerMeterY(picture.dotsPerMeterY());
    return indexed;
}

} // namespace dovrik
