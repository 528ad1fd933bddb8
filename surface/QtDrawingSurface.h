// The real drawing surface: a 32-bit RGB QImage painted with QPainter. Needs a QGuiApplication
// (fonts and the palette that system colours resolve against).
#pragma once

#include "export/DibView.h"
#include "render/DrawingSurface.h"

#include <QFont>
#include <QImage>

#include <cstdint>
#include <memory>

class QPainter;

class QtDrawingSurface final : public DrawingSurface, public BitmapSource {
public:
    // The most bytes the image may take; SetSize refuses anything larger (see README).
    static constexpr std::int64_t MaxImageBytes = std::int64_t{1} << 30;

    QtDrawingSurface(std::int32_t width, std::int32_t height);
    ~QtDrawingSurface() override;
    QtDrawingSurface(const QtDrawingSurface&) = delete;
    QtDrawingSurface& operator=(const QtDrawingSurface&) = delete;

    void SetSize(std::int32_t height, std::int32_t width) override;
    void SetFont(const FontDescription& font) override;
    void SetBrushColor(TColor color) override;
    void SetBrushStyle(TBrushStyle style) override;
    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    std::int32_t CharWidth(char32_t ch) override;
    void DrawChar(std::int32_t x, std::int32_t y, char32_t ch) override;

    std::int32_t BitmapWidth() const override;
    std::int32_t BitmapHeight() const override;
    DibView DeviceIndependentView() const override;

    // The finished image; painting in progress is flushed first.
    const QImage& Image() const;

private:
    QPainter& Painter();
    void EndPainting() const;

    QImage image_;
    mutable std::unique_ptr<QPainter> painter_;
    FontDescription font_;
    QFont qfont_;
    int ascent_ = 0;
    TColor brushColor_ = clWhite;
    TBrushStyle brushStyle_ = TBrushStyle::bsSolid;
};

// The QColor a TColor stands for right now; system colours follow the application palette.
class QColor;
QColor ResolveColor(TColor color);

// The QFont a font description asks for, with the Windows Japanese faces mapped to installed ones.
QFont MatchFont(const FontDescription& font);
