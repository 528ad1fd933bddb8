#include "surface/QtDrawingSurface.h"

#include "surface/FontMatcher.h"
#include "surface/SystemColors.h"

#include <QPainter>
#include <QString>

#include <algorithm>
#include <bit>
#include <string>

// Format_RGB32 keeps each pixel as the word 0xFFRRGGBB; only on a little-endian machine do its
// bytes read blue, green, red, reserved, as the 32-bit device-independent form wants them.
static_assert(std::endian::native == std::endian::little);

namespace {

[[noreturn]] void ThrowSizeError(std::int32_t width, std::int32_t height, const char* reason)
{
    throw ESurfaceSizeError("画像の大きさ " + std::to_string(width) + " × " + std::to_string(height) +
                            " ピクセル" + reason);
}

QString TextOf(char32_t ch)
{
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        ch = U'\uFFFD';
    if (QChar::requiresSurrogates(ch)) {
        const QChar pair[] = {QChar(QChar::highSurrogate(ch)), QChar(QChar::lowSurrogate(ch))};
        return QString(pair, 2);
    }
    return QString(QChar(static_cast<char16_t>(ch)));
}

} // namespace

QtDrawingSurface::QtDrawingSurface(std::int32_t width, std::int32_t height) : metrics_(QFont())
{
    ApplyFont();
    if (width >= 1 && height >= 1) {
        SetSize(height, width);
        image_.fill(Qt::white);
    }
}

QtDrawingSurface::~QtDrawingSurface()
{
    EndPainting();
}

void QtDrawingSurface::SetSize(std::int32_t height, std::int32_t width)
{
    if (width < 1 || height < 1)
        ThrowSizeError(width, height, "は小さすぎます");
    if (width == image_.width() && height == image_.height())
        return;
    if (std::int64_t{width} * height > MaxImageBytes / 4)
        ThrowSizeError(width, height, "は大きすぎます");
    QImage resized(width, height, QImage::Format_RGB32);
    if (resized.isNull())
        ThrowSizeError(width, height, "を確保するメモリが足りません");
    EndPainting();
    image_ = std::move(resized);
}

void QtDrawingSurface::SetFont(const FontDescription& font)
{
    // The colour is resolved at every character, so a change of colour alone keeps the face and
    // the widths measured in it; renders set the same font again and again.
    FontDescription sameColor = font_;
    sameColor.Color = font.Color;
    const bool sameFace = sameColor == font;
    font_ = font;
    if (!sameFace)
        ApplyFont();
}

void QtDrawingSurface::ApplyFont()
{
    qfont_ = MatchFont(font_);
    metrics_ = QFontMetrics(qfont_);
    ascent_ = metrics_.ascent();
    cellHeight_ = metrics_.ascent() + metrics_.descent();
    glyphReach_ = 2 * (cellHeight_ + std::max(metrics_.maxWidth(), 0)) + 64;
    widths_.clear();
    if (painter_)
        painter_->setFont(qfont_);
}

void QtDrawingSurface::SetBrushColor(TColor color)
{
    brushColor_ = color;
}

void QtDrawingSurface::SetBrushStyle(TBrushStyle style)
{
    brushStyle_ = style;
}

void QtDrawingSurface::FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    if (brushStyle_ != TBrushStyle::bsSolid)
        return;
    const int clippedLeft = std::max(left, 0);
    const int clippedTop = std::max(top, 0);
    const int clippedRight = std::min(right, image_.width());
    const int clippedBottom = std::min(bottom, image_.height());
    if (clippedLeft >= clippedRight || clippedTop >= clippedBottom)
        return;
    Painter().fillRect(QRect(clippedLeft, clippedTop, clippedRight - clippedLeft, clippedBottom - clippedTop),
                       ResolveColor(brushColor_));
}

void QtDrawingSurface::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    if (image_.isNull() || right - left < 1 || bottom - top < 1)
        return;
    QPainter& painter = Painter();
    painter.fillRect(QRect(left, top, right - left, bottom - top), Qt::black);
    if (right - left > 2 && bottom - top > 2)
        painter.fillRect(QRect(left + 1, top + 1, right - left - 2, bottom - top - 2), ResolveColor(brushColor_));
}

std::int32_t QtDrawingSurface::CharWidth(char32_t ch)
{
    const auto [entry, isNew] = widths_.try_emplace(ch, 0);
    if (isNew)
        entry->second = std::max(metrics_.horizontalAdvance(TextOf(ch)), 0);
    return entry->second;
}

bool QtDrawingSurface::MayShowOnImage(std::int64_t x, std::int64_t y, std::int32_t advance) const
{
    return x + advance + glyphReach_ > 0 && x - glyphReach_ < image_.width() &&
           y + cellHeight_ + glyphReach_ > 0 && y - glyphReach_ < image_.height();
}

void QtDrawingSurface::DrawChar(std::int32_t x, std::int32_t y, char32_t ch)
{
    const std::int32_t advance = CharWidth(ch);
    // Qt keeps glyph positions in 26.6 fixed point, which far-off coordinates would overflow.
    if (image_.isNull() || !MayShowOnImage(x, y, advance))
        return;
    QPainter& painter = Painter();
    if (brushStyle_ == TBrushStyle::bsSolid)
        painter.fillRect(QRect(x, y, advance, cellHeight_), ResolveColor(brushColor_));
    painter.setPen(ResolveColor(font_.Color));
    painter.drawText(QPoint(x, y + ascent_), TextOf(ch));
}

std::int32_t QtDrawingSurface::BitmapWidth() const
{
    return image_.width();
}

std::int32_t QtDrawingSurface::BitmapHeight() const
{
    return image_.height();
}

DibView QtDrawingSurface::DeviceIndependentView() const
{
    EndPainting();
    DibView view;
    view.Width = image_.width();
    view.Height = image_.height();
    view.BitCount = 32;
    view.Pixels = image_.constBits();
    view.RowBytes = image_.bytesPerLine();
    return view;
}

const QImage& QtDrawingSurface::Image() const
{
    EndPainting();
    return image_;
}

QPainter& QtDrawingSurface::Painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setFont(qfont_);
    }
    return *painter_;
}

void QtDrawingSurface::EndPainting() const
{
    painter_.reset();
}
