#pragma once
// A drawing surface that records every call as a value, for tests of the drawer.
//
// Text widths are fixed: every byte is kCharWidth device units wide. Font heights follow
// fontHeightForPoints at the surface's vertical resolution.

#include "surface.h"

#include <ostream>
#include <string>
#include <vector>

struct SurfaceCall {
    enum class Kind { PenWidth, MoveTo, LineTo, Text, FontSize, RotatedText, Brush, Fill, NewSheet };
    Kind kind;
    int32_t a = 0, b = 0, c = 0, d = 0;
    std::string text;
    friend bool operator==(const SurfaceCall&, const SurfaceCall&) = default;
};

std::ostream& operator<<(std::ostream& os, const SurfaceCall& call);

// Shorthands for expected call lists.
SurfaceCall penWidth(int32_t w);
SurfaceCall moveTo(int32_t x, int32_t y);
SurfaceCall lineTo(int32_t x, int32_t y);
SurfaceCall text(int32_t x, int32_t y, std::string s);
SurfaceCall fontSize(int32_t points, int32_t height);
SurfaceCall rotatedText(int32_t x, int32_t y, std::string s, int32_t escapement);
SurfaceCall brush(Rgb color);
SurfaceCall fill(DeviceRect r);
SurfaceCall newSheet();

class RecordingSurface : public DrawingSurface {
public:
    static constexpr int32_t kCharWidth = 10;

    struct Device : SurfaceDevice {
        DeviceRect clip { 0, 0, 793, 1123 };
    };

    RecordingSurface() = default;
    explicit RecordingSurface(Device device)
        : m_device(device)
    {
    }
    static RecordingSurface screen(int32_t dpi = 96);
    static RecordingSurface printer(int32_t dpi = 600, int32_t offsetX = 0, int32_t offsetY = 0);

    int32_t deviceCaps(DeviceCap cap) const override;
    DevicePoint penPosition() const override { return m_pen; }
    void moveTo(DevicePoint p) override;
    void lineTo(DevicePoint p) override;
    void setPenWidth(int32_t width) override;
    int32_t textOut(DevicePoint at, std::string_view text) override;
    int32_t setFontSize(int32_t points) override;
    void textOutRotated(DevicePoint at, std::string_view text, int32_t escapement) override;
    void setBrushColor(Rgb color) override;
    DeviceRect clipBox() const override { return m_device.clip; }
    void fillRect(const DeviceRect& r) override;
    void newSheet() override;

    std::vector<SurfaceCall> calls;
    // The device queries in the order they were asked.
    mutable std::vector<DeviceCap> queries;

private:
    Device m_device;
    DevicePoint m_pen;
};
