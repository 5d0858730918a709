#pragma once
// The drawing surface: everything the render pass needs of a canvas, in device units.
//
// Implementations:
//   QPainterSurface  (platform/surface)    a QPainter on a screen widget, a QImage or a
//                                          QPrinter: the view, printing and raster pages;
//   PageRecordSurface (platform/surface)  records a raster page's drawing to draw it later
//                                          in bands, measuring text as QPainterSurface does;
//   SvgSurface       (render/svgsurface)   wraps a QPainterSurface on an SVG page, writing
//                                          lines as lines and text as text;
//   TraceSurface     (render/tracesurface) forwards every call to another surface and
//                                          prints it (--trace);
//   CountingSurface  (render/checkrun)     a printer that draws nothing and counts its
//                                          sheets (--check);
//   RecordingSurface (tests/drawer)        stores every call as a value for comparison;
//   NullSurface      (bench/)              does nothing, to time the pass alone.
//
// The pass meets a surface only through these calls: the surface never sees the
// command language, the drawer never sees pixels. Coordinates are 32-bit device units
// with the origin at the top-left of the drawing area, Y downward. Text crosses as the
// drawer's bytes (code page 1251). No call throws unless an implementation documents it;
// the drawer lets whatever a surface throws through to the caller of the pass.

#include "int32.h"

#include <cstdint>
#include <string_view>

// The device queries, named after the system values they stand for.
enum class DeviceCap { LogPixelsX, LogPixelsY, PhysicalOffsetX, PhysicalOffsetY, Technology };

// Answers to DeviceCap::Technology.
inline constexpr int32_t DT_RASDISPLAY = 1;
inline constexpr int32_t DT_RASPRINTER = 2;

// A colour as 0x00BBGGRR.
using Rgb = uint32_t;
inline constexpr Rgb clWhite = 0xFFFFFF;

struct DevicePoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

struct DeviceRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// What a device answers to the queries: its resolution, its unprintable strips and its kind,
// and the resolution that font sizes in points are taken at.
struct SurfaceDevice {
    int32_t dpiX = 96;
    int32_t dpiY = 96;
    int32_t offsetX = 0; // the unprintable strip, device units; 0 on a screen
    int32_t offsetY = 0;
    int32_t technology = DT_RASDISPLAY; // DT_RASPRINTER on a printer
    int32_t fontDpi = 96;

    // The value of `cap` on this device, as DrawingSurface::deviceCaps gives it.
    constexpr int32_t capValue(DeviceCap cap) const
    {
        switch (cap) {
        case DeviceCap::LogPixelsX:
            return dpiX;
        case DeviceCap::LogPixelsY:
            return dpiY;
        case DeviceCap::PhysicalOffsetX:
            return offsetX;
        case DeviceCap::PhysicalOffsetY:
            return offsetY;
        case DeviceCap::Technology:
            return technology;
        }
        return 0;
    }
};

// The height of a font of `points` points on a surface of `dpi` units per inch:
// -MulDiv(points, dpi, 72). 0 points give 0 (the default height); a negative size gives a
// positive height, read as the height of the whole character cell.
constexpr int32_t fontHeightForPoints(int32_t points, int32_t dpi)
{
    return int32::neg(int32::mulDiv(points, dpi, 72));
}

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Resolution in device units per inch, the unprintable strip in device units
    // (0 on a screen), or the technology (DT_RASPRINTER on a printer).
    virtual int32_t deviceCaps(DeviceCap cap) const = 0;

    // The pen position, kept by the surface between calls.
    virtual DevicePoint penPosition() const = 0;
    // Sets the pen without drawing.
    virtual void moveTo(DevicePoint p) = 0;
    // Draws a solid black line from the pen to p (p's own pixel not drawn) and leaves the pen at p.
    virtual void lineTo(DevicePoint p) = 0;
    // Width of the pen used by lineTo, in device units.
    virtual void setPenWidth(int32_t width) = 0;

    // Draws text in the current font with the top-left of its character cell at `at`,
    // over an opaque background in the brush colour while the brush is solid. Leaves the
    // pen alone and returns the width of the text in the current font.
    virtual int32_t textOut(DevicePoint at, std::string_view text) = 0;
    // Sets the current font's size to `points` and returns its height in device units by
    // the rule of fontHeightForPoints (negative: character height; positive: cell height;
    // 0: the default height).
    virtual int32_t setFontSize(int32_t points) = 0;
    // Draws text in the current font turned by `escapement` tenths of a degree,
    // counterclockwise as seen on the surface, the cell's top-left at `at`. Leaves the pen alone.
    virtual void textOutRotated(DevicePoint at, std::string_view text, int32_t escapement) = 0;

    // Sets the brush colour; a clear brush becomes solid.
    virtual void setBrushColor(Rgb color) = 0;
    // The bounding box of the area that drawing may change (the repainted area on a
    // screen, the printable area on a printer).
    virtual DeviceRect clipBox() const = 0;
    // Fills the rectangle with the brush.
    virtual void fillRect(const DeviceRect& r) = 0;

    // Ends the current sheet of the print job and starts the next; font, pen and brush carry over.
    virtual void newSheet() = 0;
};
