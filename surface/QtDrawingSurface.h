// The real drawing surface: a 32-bit RGB QImage painted with QPainter. Needs a QGuiApplication for
// the fonts and for the palette that system colours resolve against.
#pragma once

#include "DrawingSurface.h"
#include "GlyphCache.h"
#include "ImageSizeLimit.h"
#include "PixelBlock.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <memory>

class QPainter;
class QRawFont;

namespace dovrik {

class QtDrawingSurface final : public DrawingSurface {
public:
    // Starts white, in the default font. A width or height below 1 gives a surface without pixels,
    // on which drawing does nothing. Throws ImageSizeError when the size is too large.
    explicit QtDrawingSurface(PixelSize size);
    ~QtDrawingSurface() override;
    QtDrawingSurface(const QtDrawingSurface&) = delete;
    QtDrawingSurface& operator=(const QtDrawingSurface&) = delete;

    // Throws ImageSizeError: what checkImageSize throws, or NoMemory when the pixels cannot be had.
    // The pixels are kept only at the same size and while no copy of the image handed out lives;
    // otherwise they are unset until painted.
    void setSize(PixelSize size) override;
    void setFont(const FontDescription& font) override;
    void fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  Color color) override;
    // A 1-pixel black outline along the inside of the rectangle, filled with fill; right and bottom
    // are exclusive. The preview's first picture before any render.
    void rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, Color fill);
    // A surrogate or a value above U+10FFFF is measured and drawn as U+FFFD.
    std::int32_t charWidth(char32_t ch) override;
    void drawChar(std::int32_t x, std::int32_t y, char32_t ch) override;
    // As far as a character drawn anywhere can still show: the surface leaves out characters farther.
    std::int64_t inkReach() const override;
    // Copies the area of source to (x, y) as it is, clipped to the surface: how a view composed from
    // a painted pair (panels exchanged, an anaglyph) becomes the surface's image.
    void drawImage(std::int32_t x, std::int32_t y, const QImage& source, const QRect& area);
    // Takes image (32-bit RGB, of a size checkImageSize grants) as the surface's pixels, without a
    // copy: a view made whole elsewhere becomes the surface's image.
    void adoptImage(QImage image);

    // The finished image. A copy shares the pixels until the next drawing detaches them.
    const QImage& image() const;
    // Hands the finished image over and keeps no hold on its pixels, which the next size does not
    // reuse: for an image read on another thread. A surface that kept a copy would tell whether it
    // may paint over the pixels from Qt's reference count alone, which orders nothing with the other
    // thread's reads; memory handed over comes back only through the block cache's lock. Until the
    // next size the surface has no pixels.
    QImage takeImage();

private:

    QPainter& activePainter();
    // Painting goes to the image only when the painter ends, so everything that reads the image
    // or replaces it ends it first.
    void endPainting() const;
    void applyFont();
    // Consecutive characters in one face and colour are put down by one drawGlyphRun, in the order
    // they were drawn, which gives the pixels of drawing them one by one. Everything else that
    // paints draws the waiting glyphs first.
    void queueGlyphs(const FaceGlyphs& glyphs, QPoint pen);
    void drawQueuedGlyphs() const;
    void setTextColor(QPainter& painter, const QColor& color);
    void drawDecoration(QPainter& painter, const QRawFont& face, QPoint pen, qreal width) const;
    bool mayShowOnImage(std::int64_t x, std::int64_t y, std::int32_t advance) const;

    std::shared_ptr<PixelBlock> pixels_;
    QImage image_;
    mutable std::unique_ptr<QPainter> painter_;
    // Setting the pen costs more than drawing a glyph; it changes only with the text colour.
    QColor penColor_;
    mutable QRawFont queuedFace_;
    mutable QList<quint32> queuedIndexes_;
    mutable QList<QPointF> queuedPositions_;
    FontDescription font_;
    GlyphCache glyphs_;
    bool decorated_ = false;
    int ascent_ = 0;
    int cellHeight_ = 0;
    // How far a glyph's ink may stray from its cell; beyond that a character cannot be seen.
    int glyphReach_ = 0;
};

} // namespace dovrik
