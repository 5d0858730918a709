#pragma once
// The drawing surface on a QPainter: a screen widget, a QImage or a QPrinter.

#include "surface.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

// What the surface reports of its device.
struct SurfaceDevice {
    int32_t dpiX = 96;
    int32_t dpiY = 96;
    int32_t offsetX = 0;  // the unprintable strip, device units; 0 on a screen
    int32_t offsetY = 0;
    int32_t technology = DT_RASDISPLAY;  // DT_RASPRINTER on a printer
    int32_t fontDpi = 96;  // the resolution the font's point sizes are taken at
};

class QPainterSurface final : public DrawingSurface {
public:
    // Draws through `painter`, which the caller keeps active for the surface's life.
    // `clip` is the clip box in device units. The pen starts at (0, 0), the brush is
    // solid in `brushColor`. newSheet calls `newSheet` (on a printer: QPrinter::newPage).
    QPainterSurface(QPainter& painter, const SurfaceDevice& device, QRect clip, QColor brushColor,
                    std::function<void()> newSheet = {});
    ~QPainterSurface() override;

    // The font a pass starts with: a face and a height in device units (negative: the
    // character height without internal leading; positive: the whole cell; 0: default).
    void setStartFont(const QString& face, int32_t height);

    int32_t deviceCaps(DeviceCap cap) const override;
    DevicePoint penPosition() const override;
    void moveTo(DevicePoint p) override;
    void lineTo(DevicePoint p) override;
    void setPenWidth(int32_t width) override;
    int32_t textOut(DevicePoint at, std::string_view text) override;
    int32_t setFontSize(int32_t points) override;
    void textOutRotated(DevicePoint at, std::string_view text, int32_t escapement) override;
    void setBrushColor(Rgb color) override;
    DeviceRect clipBox() const override;
    void fillRect(const DeviceRect& r) override;
    void newSheet() override;

private:
    // Implementation details are the implementer's; see qpaintersurface.cpp.
};
