#include "QtDrawingSurface.h"

#include "FontMatcher.h"
#include "PixelBlock.h"
#include "SystemColors.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QtMath>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace dovrik {

// Format_RGB32 keeps each pixel as the word 0xFFRRGGBB; only on a little-endian machine do its
// bytes read blue, green, red, reserved, as the 32-bit device-independent form wants them.
static_assert(std::endian::native == std::endian::little);

// The lines as QPainter::drawText draws them after the glyphs of one face: from the floor of the pen
// position to the floor of its end, the underline moved down to a whole pixel but kept inside the
// descent, the strike-out a third of the ascent up. Qt keeps this rule to itself, so it is repeated
// here, and the glyph cache test holds it to drawText's pixels.
void QtDrawingSurface::drawDecoration(QPainter& painter, const QRawFont& face, QPoint pen, qreal width) const
{
    const bool underline = glyphs_.font().underline();
    const bool strikeOut = glyphs_.font().strikeOut();
    const QPen oldPen = painter.pen();
    QPen linePen = oldPen;
    linePen.setStyle(Qt::SolidLine);
    linePen.setWidthF(face.lineThickness());
    linePen.setCapStyle(Qt::FlatCap);
    const QLineF line(qFloor(qreal(pen.x())), pen.y(), qFloor(pen.x() + width), pen.y());
    if (underline) {
        const qreal offset = face.underlinePosition();
        qreal adjusted = std::ceil(offset) + 0.5;
        if (offset <= face.descent())
            adjusted = std::min(adjusted, face.descent() - 0.5);
        painter.setPen(linePen);
        painter.drawLine(line.translated(0, adjusted));
    }
    if (strikeOut) {
        linePen.setStyle(Qt::SolidLine);
        linePen.setColor(oldPen.color());
        painter.setPen(linePen);
        painter.drawLine(line.translated(0, -face.ascent() / 3.0));
    }
    painter.setPen(oldPen);
}

QtDrawingSurface::QtDrawingSurface(PixelSize size) : glyphs_(QFont())
{
    applyFont();
    if (size.width >= 1 && size.height >= 1) {
        setSize(size);
        image_.fill(Qt::white);
    }
}

QtDrawingSurface::~QtDrawingSurface()
{
    endPainting();
}

void QtDrawingSurface::setSize(PixelSize size)
{
    checkImageSize(size);
    // A copy handed out keeps the pixels it was given; painting the same size again over them
    // would first copy them all, only to paint every one of them anew.
    if (size.width == image_.width() && size.height == image_.height() && image_.isDetached())
        return;
    const auto bytes =
        static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * BytesPerPixel;
    // A copy of the image handed out earlier must keep its pixels, so only an image that nobody
    // else holds gives its memory to the next size.
    // Typing grows the image by a line every few keystrokes: memory that outlives one size, with an
    // eighth to spare so that the next lines fit, is not handed out and cleared again at each.
    const bool reusable =
        pixels_ && image_.isDetached() && bytes <= pixels_->capacity && bytes >= pixels_->capacity / 4;
    std::shared_ptr<PixelBlock> pixels = reusable ? pixels_ : PixelBlock::allocate(bytes + bytes / 8);
    if (!pixels)
        throw ImageSizeError(size, ImageSizeError::Kind::NoMemory);
    endPainting();
    image_ = imageOver(pixels, QSize(static_cast<int>(size.width), static_cast<int>(size.height)));
    pixels_ = std::move(pixels);
}

void QtDrawingSurface::setFont(const FontDescription& font)
{
    // The colour is resolved at every character, so a change of colour alone keeps the face and
    // the widths measured in it; renders set the same font again and again.
    FontDescription sameColor = font_;
    sameColor.color = font.color;
    const bool sameFace = sameColor == font;
    font_ = font;
    if (!sameFace)
        applyFont();
}

void QtDrawingSurface::applyFont()
{
    drawQueuedGlyphs();
    glyphs_.setFont(matchFont(font_));
    decorated_ = glyphs_.font().underline() || glyphs_.font().strikeOut();
    const QFontMetrics& metrics = glyphs_.metrics();
    ascent_ = metrics.ascent();
    cellHeight_ = metrics.ascent() + metrics.descent();
    glyphReach_ = 2 * (cellHeight_ + std::max(metrics.maxWidth(), 0)) + 64;
    if (painter_)
        painter_->setFont(glyphs_.font());
}

void QtDrawingSurface::fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                Color color)
{
    const int clippedLeft = std::max(left, 0);
    const int clippedTop = std::max(top, 0);
    const int clippedRight = std::min(right, image_.width());
    const int clippedBottom = std::min(bottom, image_.height());
    if (clippedLeft >= clippedRight || clippedTop >= clippedBottom)
        return;
    drawQueuedGlyphs();
    activePainter().fillRect(
        QRect(clippedLeft, clippedTop, clippedRight - clippedLeft, clippedBottom - clippedTop),
        resolveColor(color));
}

void QtDrawingSurface::rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                 Color fill)
{
    if (image_.isNull() || right - left < 1 || bottom - top < 1)
        return;
    drawQueuedGlyphs();
    QPainter& painter = activePainter();
    painter.fillRect(QRect(left, top, right - left, bottom - top), Qt::black);
    if (right - left > 2 && bottom - top > 2)
        painter.fillRect(QRect(left + 1, top + 1, right - left - 2, bottom - top - 2), resolveColor(fill));
}

std::int32_t QtDrawingSurface::charWidth(char32_t ch)
{
    return glyphs_.measured(ch).advance;
}

std::int64_t QtDrawingSurface::inkReach() const
{
    return std::int64_t{cellHeight_} + glyphReach_;
}

bool QtDrawingSurface::mayShowOnImage(std::int64_t x, std::int64_t y, std::int32_t advance) const
{
    return x + advance + glyphReach_ > 0 && x - glyphReach_ < image_.width() &&
           y + cellHeight_ + glyphReach_ > 0 && y - glyphReach_ < image_.height();
}

void QtDrawingSurface::drawChar(std::int32_t x, std::int32_t y, char32_t ch)
{
    const CachedGlyph& glyph = glyphs_.shaped(ch);
    // Qt keeps glyph positions in 26.6 fixed point, which far-off coordinates would overflow.
    if (image_.isNull() || !mayShowOnImage(x, y, glyph.advance))
        return;
    QPainter& painter = activePainter();
    setTextColor(painter, resolveColor(font_.color));
    const QPoint pen(x, y + ascent_);
    if (glyph.drawAsText) {
        drawQueuedGlyphs();
        painter.drawText(pen, textOfCodePoint(ch));
        return;
    }
    for (const FaceGlyphs& part : glyph.parts) {
        queueGlyphs(part, pen);
        if (decorated_) {
            drawQueuedGlyphs();
            drawDecoration(painter, part.face, pen, glyph.decorationWidth);
        }
    }
}

void QtDrawingSurface::setTextColor(QPainter& painter, const QColor& color)
{
    if (color == penColor_)
        return;
    drawQueuedGlyphs();
    painter.setPen(color);
    penColor_ = color;
}

void QtDrawingSurface::queueGlyphs(const FaceGlyphs& glyphs, QPoint pen)
{
    // A bounded queue stays in the processor's cache, and the image never waits long for its text.
    constexpr qsizetype MaxQueuedGlyphs = 1024;
    if (!queuedIndexes_.isEmpty() &&
        (!(glyphs.face == queuedFace_) || queuedIndexes_.size() >= MaxQueuedGlyphs))
        drawQueuedGlyphs();
    if (queuedIndexes_.isEmpty())
        queuedFace_ = glyphs.face;
    queuedIndexes_.append(glyphs.indexes);
    const QPointF origin(pen);
    for (const QPointF& position : glyphs.positions)
        queuedPositions_.append(origin + position);
}

void QtDrawingSurface::drawQueuedGlyphs() const
{
    if (queuedIndexes_.isEmpty())
        return;
    {
        QGlyphRun run;
        run.setRawFont(queuedFace_);
        run.setGlyphIndexes(queuedIndexes_);
        run.setPositions(queuedPositions_);
        painter_->drawGlyphRun(QPointF(0, 0), run);
    }
    // The run has let go of the lists, so clearing keeps their room for the next characters.
    queuedIndexes_.clear();
    queuedPositions_.clear();
}

void QtDrawingSurface::drawImage(std::int32_t x, std::int32_t y, const QImage& source, const QRect& area)
{
    if (image_.isNull() || area.isEmpty())
        return;
    drawQueuedGlyphs();
    QPainter& painter = activePainter();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y), source, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtDrawingSurface::adoptImage(QImage image)
{
    endPainting();
    image_ = std::move(image);
    // The next size gets memory of its own; the adopted image keeps what it came with.
    pixels_.reset();
}

QImage QtDrawingSurface::takeImage()
{
    endPainting();
    pixels_.reset();
    return std::exchange(image_, QImage());
}

const QImage& QtDrawingSurface::image() const
{
    endPainting();
    return image_;
}

QPainter& QtDrawingSurface::activePainter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setFont(glyphs_.font());
        penColor_ = painter_->pen().color();
    }
    return *painter_;
}

void QtDrawingSurface::endPainting() const
{
    drawQueuedGlyphs();
    painter_.reset();
}

} // namespace dovrik
