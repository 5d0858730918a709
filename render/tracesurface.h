#pragma once
// A drawing surface that forwards every call to another surface and prints one trace line
// per drawing operation (docs/trace.md). Queries (device values, pen position, clip box)
// and the brush colour print nothing.

#include "surface.h"

#include <ostream>

class TraceSurface final : public DrawingSurface {
public:
    // Neither `target` nor `out` is owned; both outlive the surface. Lets whatever the
    // target throws through, after printing nothing for the failed call.
    TraceSurface(DrawingSurface& target, std::ostream& out)
        : m_target(target)
        , m_out(out)
    {
    }

    int32_t deviceCaps(DeviceCap cap) const override { return m_target.deviceCaps(cap); }
    DevicePoint penPosition() const override { return m_target.penPosition(); }
    void moveTo(DevicePoint p) override;
    void lineTo(DevicePoint p) override;
    void setPenWidth(int32_t width) override;
    int32_t textOut(DevicePoint at, std::string_view text) override;
    int32_t setFontSize(int32_t points) override;
    void textOutRotated(DevicePoint at, std::string_view text, int32_t escapement) override;
    void setBrushColor(Rgb color) override { m_target.setBrushColor(color); }
    DeviceRect clipBox() const override { return m_target.clipBox(); }
    void fillRect(const DeviceRect& r) override;
    void newSheet() override;

private:
    DrawingSurface& m_target;
    std::ostream& m_out;
};
