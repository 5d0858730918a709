#pragma once
// A drawing surface for SVG output that writes text as text (selectable, in the face named)
// and lines as lines. The QPainter surface fills a glyph run, which Qt writes to SVG as
// outlines, and fills lines along an axis as rectangles, exact to the pixel. So text and
// lines go past it: a line is drawn as a line with the pen's width, and a text as a string
// in the QPainter surface's font, its width the one that surface's TextFace gives, as on any
// surface.
// Everything else goes to the QPainter surface.

#include "qpaintersurface.h"

#include <QPainter>

class SvgSurface final : public DrawingSurface {
public:
    // `target` draws on `painter`; neither is owned and both outlive the surface.
    SvgSurface(QPainterSurface& target, QPainter& painter);

    int32_t deviceCaps(DeviceCap cap) const override { return m_target.deviceCaps(cap); }
    DevicePoint penPosition() const override { return m_target.penPosition(); }
    void moveTo(DevicePoint p) override { m_target.moveTo(p); }
    void lineTo(DevicePoint p) override;
    void setPenWidth(int32_t width) override;
    int32_t textOut(DevicePoint at, std::string_view text) override;
    int32_t setFontSize(int32_t points) override { return m_target.setFontSize(points); }
    void textOutRotated(DevicePoint at, std::string_view text, int32_t escapement) override;
    void setBrushColor(Rgb color) override { m_target.setBrushColor(color); }
    DeviceRect clipBox() const override { return m_target.clipBox(); }
    void fillRect(const DeviceRect& r) override { m_target.fillRect(r); }
    void newSheet() override { m_target.newSheet(); }

private:
    // Draws `text` with the cell's top-left corner at the painter's origin.
    void drawText(std::string_view text, int32_t width);

    QPainterSurface& m_target;
    QPainter& m_painter;
    int32_t m_penWidth = 1;
};
