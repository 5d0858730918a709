/*
 * Stands in for a real drawing device and stores each drawing call as a value that tests compare
 * with a list. The free functions build such values, the methods of the surface append the same
 * values to calls, and the output operator prints them when a comparison fails. Drawing methods
 * work on the pen position and the device data, so the position is right after a move or a line
 * and measurements follow the chosen resolution. Nothing is clipped.
 */
#include "recordingsurface.h"

std::ostream& operator<<(std::ostream& os, const SurfaceCall& call)
{
    using K = SurfaceCall::Kind;
    switch (call.kind) {
    case K::PenWidth:
        return os << "penWidth(" << call.a << ")";
    case K::MoveTo:
        return os << "moveTo(" << call.a << ", " << call.b << ")";
    case K::LineTo:
        return os << "lineTo(" << call.a << ", " << call.b << ")";
    case K::Text:
        return os << "text(" << call.a << ", " << call.b << ", \"" << call.text << "\")";
    case K::FontSize:
        return os << "fontSize(" << call.a << ", " << call.b << ")";
    case K::RotatedText:
        return os << "rotatedText(" << call.a << ", " << call.b << ", \"" << call.text << "\", " << call.c
                  << ")";
    case K::Brush:
        // The stream is set back to decimal, or the numbers printed after a brush would come out
        // in hexadecimal.
        return os << "brush(" << std::hex << call.a << std::dec << ")";
    case K::Fill:
        return os << "fill(" << call.a << ", " << call.b << ", " << call.c << ", " << call.d << ")";
    case K::NewSheet:
        return os << "newSheet()";
    }
    // Reached only by a kind outside the enumeration; nothing is printed then.
    return os;
}

// Fields that a call doesn't use are 0 or empty in all these functions. Equality compares every
// field, so a stray value would make equal calls differ.
SurfaceCall penWidth(int32_t w) { return { SurfaceCall::Kind::PenWidth, w, 0, 0, 0, {} }; }
SurfaceCall moveTo(int32_t x, int32_t y) { return { SurfaceCall::Kind::MoveTo, x, y, 0, 0, {} }; }
SurfaceCall lineTo(int32_t x, int32_t y) { return { SurfaceCall::Kind::LineTo, x, y, 0, 0, {} }; }
SurfaceCall text(int32_t x, int32_t y, std::string s)
{
    return { SurfaceCall::Kind::Text, x, y, 0, 0, std::move(s) };
}
SurfaceCall fontSize(int32_t points, int32_t height)
{
    return { SurfaceCall::Kind::FontSize, points, height, 0, 0, {} };
}
SurfaceCall rotatedText(int32_t x, int32_t y, std::string s, int32_t escapement)
{
    return { SurfaceCall::Kind::RotatedText, x, y, escapement, 0, std::move(s) };
}
SurfaceCall brush(Rgb color)
{
    // The colour goes through the signed field a, so an expected colour must be built here to
    // compare equal.
    return { SurfaceCall::Kind::Brush, static_cast<int32_t>(color), 0, 0, 0, {} };
}
SurfaceCall fill(DeviceRect r) { return { SurfaceCall::Kind::Fill, r.left, r.top, r.right, r.bottom, {} }; }
SurfaceCall newSheet() { return { SurfaceCall::Kind::NewSheet, 0, 0, 0, 0, {} }; }

RecordingSurface RecordingSurface::screen(int32_t dpi)
{
    // The clip box keeps its default of 793 by 1123 whatever the resolution.
    Device d;
    d.dpiX = d.dpiY = dpi;
    return RecordingSurface(d);
}

RecordingSurface RecordingSurface::printer(int32_t dpi, int32_t offsetX, int32_t offsetY)
{
    Device d;
    d.dpiX = d.dpiY = dpi;
    d.offsetX = offsetX;
    d.offsetY = offsetY;
    d.technology = DT_RASPRINTER;
    // The offset is taken off on both sides: with offsets of 100 and 50 the box is 4758 by 6917.
    // The size is fixed and does not follow dpi.
    d.clip = { 0, 0, 4958 - 2 * offsetX, 7017 - 2 * offsetY };
    return RecordingSurface(d);
}

int32_t RecordingSurface::deviceCaps(DeviceCap cap) const
{
    // A query is recorded even though the method is const, which is why the list is mutable.
    queries.push_back(cap);
    return m_device.capValue(cap);
}

void RecordingSurface::moveTo(DevicePoint p)
{
    // The :: is needed because inside the class the method's name hides the free function.
    calls.push_back(::moveTo(p.x, p.y));
    m_pen = p;
}

void RecordingSurface::lineTo(DevicePoint p)
{
    calls.push_back(::lineTo(p.x, p.y));
    m_pen = p;
}

void RecordingSurface::setPenWidth(int32_t width) { calls.push_back(penWidth(width)); }

int32_t RecordingSurface::textOut(DevicePoint at, std::string_view s)
{
    calls.push_back(text(at.x, at.y, std::string(s)));
    // The pen stays where it is, so moves after a text in a recorded list come from the caller.
    // "Hello" gives 5 * 10 = 50.
    return static_cast<int32_t>(s.size()) * kCharWidth;
}

int32_t RecordingSurface::setFontSize(int32_t points)
{
    // The vertical resolution sets the height, and the caller gets the same value that is
    // recorded.
    const int32_t height = fontHeightForPoints(points, m_device.dpiY);
    calls.push_back(fontSize(points, height));
    return height;
}

void RecordingSurface::textOutRotated(DevicePoint at, std::string_view s, int32_t escapement)
{
    calls.push_back(rotatedText(at.x, at.y, std::string(s), escapement));
}

void RecordingSurface::setBrushColor(Rgb color) { calls.push_back(brush(color)); }
void RecordingSurface::fillRect(const DeviceRect& r) { calls.push_back(fill(r)); }
void RecordingSurface::newSheet() { calls.push_back(::newSheet()); }
