/*
 * Passes each operation to the target first and prints its line after the target returns. This
 * order keeps failed calls out of the trace and lets a line hold what the target answered, such as
 * a text's width. Answers go back to the caller unchanged.
 */
#include "tracesurface.h"

#include "traceformat.h"

void TraceSurface::moveTo(DevicePoint p)
{
    m_target.moveTo(p);
    m_out << "moveto " << p.x << ' ' << p.y << '\n';
}

void TraceSurface::lineTo(DevicePoint p)
{
    m_target.lineTo(p);
    // Only the end point is printed; the line starts at the pen position left by earlier
    // operations.
    m_out << "lineto " << p.x << ' ' << p.y << '\n';
}

void TraceSurface::setPenWidth(int32_t width)
{
    m_target.setPenWidth(width);
    m_out << "penwidth " << width << '\n';
}

int32_t TraceSurface::textOut(DevicePoint at, std::string_view text)
{
    const int32_t width = m_target.textOut(at, text);
    // The third number is the width the target returned.
    m_out << "text " << at.x << ' ' << at.y << ' ' << width << ' ' << quotedText(text) << '\n';
    return width;
}

int32_t TraceSurface::setFontSize(int32_t points)
{
    const int32_t height = m_target.setFontSize(points);
    // The size asked for, then the height the target answered.
    m_out << "font " << points << ' ' << height << '\n';
    return height;
}

void TraceSurface::textOutRotated(DevicePoint at, std::string_view text, int32_t escapement)
{
    m_target.textOutRotated(at, text, escapement);
    // No width is returned here, so the escapement stands in its place.
    m_out << "rtext " << at.x << ' ' << at.y << ' ' << escapement << ' ' << quotedText(text) << '\n';
}

// Only the clearing of a page fills a rectangle.
void TraceSurface::fillRect(const DeviceRect& r)
{
    m_target.fillRect(r);
    m_out << "clear " << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
}

void TraceSurface::newSheet()
{
    m_target.newSheet();
    m_out << "newpage\n";
}
