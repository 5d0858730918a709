#pragma once
// What a render pass drew on a raster page, kept to draw the page again in bands: the
// surface operations in the order drawn, in device units, each with the rows it can touch.
// PageRecordSurface fills it; drawPageRecord draws any band of it through a QPainterSurface,
// which gives the band exactly the pixels the whole page would have there.

#include "surface.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

class PageRecord {
public:
    // One step of the record. A Begin starts a surface of its own (a pass, or a sheet of
    // one): the state steps after it are that surface's pen width, brush, fonts.
    enum class Step : uint8_t { Begin, StartFont, PenWidth, Brush, FontSize, Line, Fill, Text, TextRotated };
    struct Entry {
        Step step;
        int32_t v[4];
    };
    // A text with the rows its glyphs can reach (all rows for turned text).
    struct Text {
        size_t offset = 0; // into the text store
        uint32_t length = 0;
        int32_t escapement = 0;
        int64_t top = 0;
        int64_t bottom = 0; // exclusive
    };

    void begin();
    void startFont(const QString& face, int32_t height);
    void penWidth(int32_t width);
    void brush(Rgb color);
    void fontSize(int32_t points);
    void line(DevicePoint from, DevicePoint to);
    void fill(const DeviceRect& r);
    // `top` to `bottom` (exclusive): the rows the text's glyphs can reach.
    void text(DevicePoint at, std::string_view text, int64_t top, int64_t bottom);
    void textRotated(DevicePoint at, std::string_view text, int32_t escapement);

    // Forgets every step: the next sheet starts.
    void clear();
    bool empty() const { return m_entries.empty(); }
    // Whether a brush that is not grey was asked for: the page may then hold colour.
    bool mayHoldColour() const { return m_colour; }

    const std::vector<Entry>& entries() const { return m_entries; }
    const Text& textAt(int32_t i) const { return m_texts[size_t(i)]; }
    std::string_view textBytes(const Text& t) const
    {
        return std::string_view(m_bytes).substr(t.offset, t.length);
    }
    const QString& face(int32_t i) const { return m_faces[size_t(i)]; }

private:
    void add(Step step, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0);

    std::vector<Entry> m_entries;
    std::vector<Text> m_texts;
    std::string m_bytes;
    std::vector<QString> m_faces;
    bool m_colour = false;
};

// Draws the steps of `record` that can touch the rows of `clip`, a band of the page whose
// device (its paper) is `pageArea` in the surface's coordinates, through QPainterSurfaces on
// `painter` (one for each Begin) with `device` and the clip box `clip`. The painter is set up as for the
// whole page, and its device holds `clip`; the pixels within it are those the whole page has there.
void drawPageRecord(
    const PageRecord& record, QPainter& painter, const SurfaceDevice& device, QRect pageArea, QRect clip);
