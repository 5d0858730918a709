/*
 * Turns each drawing call into a record operation and answers from its own pen, clip box and
 * device values and a text face measured on a one-pixel image; nothing is painted here. Pen width,
 * brush and font go to the record and also into members. A new sheet's callback may clear the
 * record, and begin() then writes the carried state again from those members.
 */
#include "pagerecordsurface.h"

#include <QFont>

#include <algorithm>

PageRecordSurface::PageRecordSurface(PageRecord& record, const SurfaceDevice& device, QRect clip,
    int dotsPerMeter, std::function<void()> newSheet)
    : m_record(record)
    , m_device(device)
    , m_clip(clip)
    , m_newSheet(std::move(newSheet))
    , m_measuringDevice(measuringDevice(dotsPerMeter))
    , m_textFace(device.fontDpi)
{
    // As a QPainterSurface starts: in the face that a painter on the page starts with.
    m_textFace.setStartFont(QFont().family(), 0, m_measuringDevice);
    // Nothing has been set yet, so this records the Begin alone and the font stays the surface's
    // own.
    begin();
}

QImage PageRecordSurface::measuringDevice(int dotsPerMeter)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// A surface's state at its start, or carried over to a new sheet.
void PageRecordSurface::begin()
{
    m_record.begin();
    // The start font goes before the size: reading a StartFont step drops the size set so far.
    if (m_startFontSet)
        m_record.startFont(m_face, m_startHeight);
    if (m_fontPoints)
        m_record.fontSize(*m_fontPoints);
    // 1 and clWhite are what a PageRecord::State starts with, so only a differing value needs
    // writing.
    if (m_penWidth != 1)
        m_record.penWidth(m_penWidth);
    if (m_brush != clWhite)
        m_record.brush(m_brush);
}

void PageRecordSurface::setStartFont(const QString& face, int32_t height)
{
    m_textFace.setStartFont(face, height, m_measuringDevice);
    m_face = face;
    m_startHeight = height;
    m_startFontSet = true;
    // A size lasts until the next start font. Kept, it would come back at the next begin().
    m_fontPoints.reset();
    m_record.startFont(face, height);
}

int32_t PageRecordSurface::deviceCaps(DeviceCap cap) const { return m_device.capValue(cap); }

DevicePoint PageRecordSurface::penPosition() const { return m_pen; }

void PageRecordSurface::moveTo(DevicePoint p) { m_pen = p; }

void PageRecordSurface::lineTo(DevicePoint p)
{
    m_record.line(m_pen, p);
    m_pen = p;
}

void PageRecordSurface::setPenWidth(int32_t width)
{
    m_penWidth = width;
    m_record.penWidth(width);
}

int32_t PageRecordSurface::textOut(DevicePoint at, std::string_view text)
{
    if (!text.empty()) { // the rows the page's face gives: the rule is written there once
        // The rows are relative to the text's place: at y 100, rows -20 to 5 are recorded as 80 to
        // 105. The sum is made in 64 bits so that a place near the int32_t limit does not
        // overflow.
        const auto [top, bottom] = m_textFace.textRows(text);
        const QSize cell = m_textFace.textCell(text);
        // A negative width counts as 0, since as uint64_t it would become a huge cover.
        const auto cellPixels = uint64_t(std::max(0, cell.width())) * uint64_t(cell.height());
        m_record.text(at, text, int64_t { at.y } + top, int64_t { at.y } + bottom, cellPixels);
    }
    // An empty text records nothing but still gets its width answered.
    return m_textFace.textWidth(text);
}

int32_t PageRecordSurface::setFontSize(int32_t points)
{
    const int32_t height = m_textFace.setFontSize(points, m_measuringDevice);
    m_fontPoints = points;
    m_record.fontSize(points);
    return height;
}

// The rows are those the page's face gives: the rule is written there once.
void PageRecordSurface::textOutRotated(DevicePoint at, std::string_view text, int32_t escapement)
{
    if (text.empty())
        return;
    // The place goes in with the text, so these rows are already the page's and at.y is not added
    // again.
    const auto [top, bottom] = m_textFace.turnedTextRows(at, text);
    m_record.textRotated(at, text, escapement, top, bottom);
}

void PageRecordSurface::setBrushColor(Rgb color)
{
    m_brush = color;
    m_record.brush(color);
}

DeviceRect PageRecordSurface::clipBox() const
{
    // Right and bottom are exclusive: x 10 and width 100 give 110, where QRect::right() would give
    // 109.
    return { m_clip.x(), m_clip.y(), m_clip.x() + m_clip.width(), m_clip.y() + m_clip.height() };
}

void PageRecordSurface::fillRect(const DeviceRect& r) { m_record.fill(r); }

void PageRecordSurface::newSheet()
{
    // The callback comes first: if it clears the record after begin(), the new sheet's Begin and
    // state are lost.
    if (m_newSheet)
        m_newSheet();
    begin();
}
