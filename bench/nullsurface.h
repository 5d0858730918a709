#pragma once
// A drawing surface that draws nothing, to time the render pass alone. It keeps the pen,
// since the drawer reads it back after every step, and answers as a 96 dpi screen.

#include "surface.h"

class NullSurface : public DrawingSurface {
public:
    int32_t deviceCaps(DeviceCap cap) const override { return SurfaceDevice {}.capValue(cap); }
    DevicePoint penPosition() const override { return m_pen; }
    void moveTo(DevicePoint p) override { m_pen = p; }
    void lineTo(DevicePoint p) override { m_pen = p; }
    void setPenWidth(int32_t) override { }
    int32_t textOut(DevicePoint, std::string_view text) override
    {
        return static_cast<int32_t>(text.size()) * 8;
    }
    int32_t setFontSize(int32_t points) override { return fontHeightForPoints(points, 96); }
    void textOutRotated(DevicePoint, std::string_view, int32_t) override { }
    void setBrushColor(Rgb) override { }
    DeviceRect clipBox() const override { return { 0, 0, 793, 1123 }; }
    void fillRect(const DeviceRect&) override { }
    void newSheet() override { }

private:
    DevicePoint m_pen;
};
