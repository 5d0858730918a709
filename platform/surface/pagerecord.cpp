#include "pagerecord.h"

#include "qpaintersurface.h"

#include <QPainter>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

bool isGrey(Rgb c) { return (c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF); }

// Whether the rows from `top` to `bottom` (exclusive) meet the clip box's.
bool meetsRows(int64_t top, int64_t bottom, const QRect& clip)
{
    return top < int64_t { clip.y() } + clip.height() && bottom > clip.y();
}

// The rows a line's stroke can cover: its ends' rows widened by more than the pen's width.
bool lineMeets(const PageRecord::Entry& e, int32_t penWidth, const QRect& clip)
{
    const int64_t reach = int64_t { penWidth } + 2;
    const int64_t top = std::min(e.v[1], e.v[3]) - reach;
    const int64_t bottom = std::max(e.v[1], e.v[3]) + reach + 1;
    return meetsRows(top, bottom, clip);
}

// The surface a band draws on, one for each Begin. The state the record gives it is put on
// the surface only when something is drawn with it: a band draws a small part of the page,
// and a change of font costs more than most drawing.
class BandDrawing {
public:
    BandDrawing(
        const PageRecord& record, QPainter& painter, const SurfaceDevice& device, QRect pageArea, QRect clip)
        : m_record(record)
        , m_painter(painter)
        , m_device(device)
        , m_pageArea(pageArea)
        , m_clip(clip)
    {
    }

    void draw(const PageRecord::Entry& e)
    {
        using Step = PageRecord::Step;
        if (!m_surface && e.step != Step::Begin)
            return; // nothing draws before the first surface
        switch (e.step) {
        case Step::Begin:
            m_surface.reset();
            m_surface.emplace(m_painter, m_device, m_clip, Qt::white);
            m_surface->setWholePageArea(m_pageArea);
            m_wanted = m_applied = State {};
            return;
        case Step::StartFont:
            m_wanted.font = { e.v[1], e.v[0], std::nullopt };
            return;
        case Step::PenWidth:
            m_wanted.penWidth = e.v[0];
            return;
        case Step::Brush:
            m_wanted.brush = Rgb(e.v[0]);
            return;
        case Step::FontSize:
            m_wanted.font.points = e.v[0];
            return;
        case Step::Line:
            drawLine(e);
            return;
        case Step::Fill:
            drawFill(e);
            return;
        case Step::Text:
        case Step::TextRotated:
            drawText(e);
            return;
        }
    }

private:
    // The start font (its face's index and height; none: the surface's own) and the size set after it.
    struct Font {
        int32_t face = -1;
        int32_t height = 0;
        std::optional<int32_t> points;
        friend bool operator==(const Font&, const Font&) = default;
    };
    struct State {
        int32_t penWidth = 1;
        Rgb brush = clWhite;
        Font font;
    };

    void drawLine(const PageRecord::Entry& e)
    {
        if (!lineMeets(e, std::clamp(m_wanted.penWidth, 0, kMaxCellHeight), m_clip))
            return;
        if (m_applied.penWidth != m_wanted.penWidth)
            m_surface->setPenWidth(m_applied.penWidth = m_wanted.penWidth);
        m_surface->moveTo({ e.v[0], e.v[1] });
        m_surface->lineTo({ e.v[2], e.v[3] });
    }

    void drawFill(const PageRecord::Entry& e)
    {
        if (!meetsRows(std::min(e.v[1], e.v[3]), std::max(e.v[1], e.v[3]), m_clip))
            return;
        applyBrush();
        m_surface->fillRect({ e.v[0], e.v[1], e.v[2], e.v[3] });
    }

    void drawText(const PageRecord::Entry& e)
    {
        const PageRecord::Text& t = m_record.textAt(e.v[2]);
        if (!meetsRows(t.top, t.bottom, m_clip))
            return;
        applyBrush();
        applyFont();
        const DevicePoint at { e.v[0], e.v[1] };
        if (e.step == PageRecord::Step::Text)
            m_surface->textOut(at, m_record.textBytes(t));
        else
            m_surface->textOutRotated(at, m_record.textBytes(t), t.escapement);
    }

    void applyBrush()
    {
        if (m_applied.brush != m_wanted.brush)
            m_surface->setBrushColor(m_applied.brush = m_wanted.brush);
    }

    // Only the last size set after a start font counts: it alone makes the font.
    void applyFont()
    {
        const Font& wanted = m_wanted.font;
        if (m_applied.font == wanted)
            return;
        const bool newStart = wanted.face != m_applied.font.face || wanted.height != m_applied.font.height;
        if (wanted.face >= 0 && (newStart || !wanted.points))
            m_surface->setStartFont(m_record.face(wanted.face), wanted.height);
        if (wanted.points)
            m_surface->setFontSize(*wanted.points);
        m_applied.font = wanted;
    }

    const PageRecord& m_record;
    QPainter& m_painter;
    SurfaceDevice m_device;
    QRect m_pageArea;
    QRect m_clip;
    std::optional<QPainterSurface> m_surface;
    State m_wanted; // as the record has it so far
    State m_applied; // as the surface has it
};

} // namespace

void PageRecord::add(Step step, int32_t a, int32_t b, int32_t c, int32_t d)
{
    m_entries.push_back({ step, { a, b, c, d } });
}

void PageRecord::begin() { add(Step::Begin); }

void PageRecord::startFont(const QString& face, int32_t height)
{
    if (m_faces.empty() || m_faces.back() != face)
        m_faces.push_back(face);
    add(Step::StartFont, height, int32_t(m_faces.size() - 1));
}

void PageRecord::penWidth(int32_t width) { add(Step::PenWidth, width); }

void PageRecord::brush(Rgb color)
{
    m_colour |= !isGrey(color);
    add(Step::Brush, int32_t(color));
}

void PageRecord::fontSize(int32_t points) { add(Step::FontSize, points); }

void PageRecord::line(DevicePoint from, DevicePoint to) { add(Step::Line, from.x, from.y, to.x, to.y); }

void PageRecord::fill(const DeviceRect& r) { add(Step::Fill, r.left, r.top, r.right, r.bottom); }

void PageRecord::text(DevicePoint at, std::string_view text, int64_t top, int64_t bottom)
{
    m_texts.push_back({ m_bytes.size(), uint32_t(text.size()), 0, top, bottom });
    m_bytes.append(text);
    add(Step::Text, at.x, at.y, int32_t(m_texts.size() - 1));
}

void PageRecord::textRotated(DevicePoint at, std::string_view text, int32_t escapement)
{
    m_texts.push_back({ m_bytes.size(), uint32_t(text.size()), escapement,
        std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max() });
    m_bytes.append(text);
    add(Step::TextRotated, at.x, at.y, int32_t(m_texts.size() - 1));
}

void PageRecord::clear()
{
    m_entries.clear();
    m_texts.clear();
    m_bytes.clear();
    m_faces.clear();
    m_colour = false;
}

void drawPageRecord(
    const PageRecord& record, QPainter& painter, const SurfaceDevice& device, QRect pageArea, QRect clip)
{
    if (clip.isEmpty())
        return;
    BandDrawing band(record, painter, device, pageArea, clip);
    for (const PageRecord::Entry& e : record.entries())
        band.draw(e);
}
