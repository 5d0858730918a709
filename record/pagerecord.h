#pragma once
// What a render pass drew on a raster page, kept to draw the page again in bands: the
// surface operations in device units, in the order drawn, each kept where the bands whose
// rows it can touch find it. PageRecordSurface fills it; drawPageRecord (banddrawing.h)
// draws one band of it through a QPainterSurface, which gives the band exactly the pixels
// the whole page has there.
//
// An operation that touches one or two bands is kept in each of them; a taller one (a
// rule down the page, a large glyph) once in each group of kGroupBands bands it touches,
// with the bands it touches there, so that a record does not grow with the resolution. A
// band's steps say where its group's operations come in between them. Each run of steps
// (a band's, a group's) keeps, before each operation, the state that the operation is
// drawn with (pen width, brush, font) where it differs from the run's last. Steps are
// kept in a few bytes each (see recordbytes.h), each place as a move from the run's last
// (a line's end, a text's place): a line drawn on from the last one's end along a row in
// two or three, a short text in its bytes and four or five.

#include "surface.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

class StepEncoder;

// The bands of a record, in the surface's coordinates: band i holds what can touch the rows
// from top + i * rows to the next band's top, of the rows from clipTop to clipBottom
// (exclusive). What touches none of them is not kept.
struct RecordBands {
    int64_t top = 0;
    int rows = 0; // in each band; 0: one band holds every row
    int count = 1;
    int64_t clipTop = std::numeric_limits<int64_t>::min();
    int64_t clipBottom = std::numeric_limits<int64_t>::max();
};

class PageRecord {
public:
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

    explicit PageRecord(RecordBands bands = {});
    ~PageRecord();
    PageRecord(PageRecord&&) noexcept;
    PageRecord& operator=(PageRecord&&) noexcept;

    void begin();
    void startFont(const QString& face, int32_t height);
    void penWidth(int32_t width);
    void brush(Rgb color);
    void fontSize(int32_t points);
    void line(DevicePoint from, DevicePoint to);
    void fill(const DeviceRect& r);
    // `top` to `bottom` (exclusive): the rows the text's glyphs can reach. `cellPixels`: the
    // pixels of its opaque cell.
    void text(DevicePoint at, std::string_view text, int64_t top, int64_t bottom, uint64_t cellPixels);
    void textRotated(DevicePoint at, std::string_view text, int32_t escapement, int64_t top, int64_t bottom);

    // Forgets every step: the next sheet starts. The bands stay.
    void clear();
    // Forgets every step and keeps what follows in `bands`.
    void setBands(const RecordBands& bands);
    const RecordBands& bands() const { return m_bands; }
    // Whether a brush that is not grey was asked for: the page may then hold colour.
    bool mayHoldColour() const { return m_colour; }
    // The bytes the steps take.
    size_t stepBytes() const;

    static constexpr int kGroupBands = 16;

    // The steps of band `band` and of its group, to draw, and the face of a StartFont step.
    struct Chunk;
    struct Run;
    const Run& bandSteps(int band) const;
    const Run& groupSteps(int band) const;
    // Whether band `band` is worth looking over for what later texts and fills hide (see
    // drawPageRecord): its texts' cells and fills cover kCoverPixelsPerOperation pixels or
    // more for each of its operations, so that hiding a few of them repays reading it twice.
    bool hidingPays(int band) const;
    static constexpr uint64_t kCoverPixelsPerOperation = 256;
    const QString& face(int32_t i) const { return m_faces[size_t(i)]; }

private:
    void keepText(DevicePoint at, std::string_view text, int32_t escapement, int64_t top, int64_t bottom,
        uint64_t cover);
    // The bands the rows from `top` to `bottom` (exclusive) meet: [first, end).
    std::pair<int, int> bandsOf(int64_t top, int64_t bottom) const;
    enum Needs : uint8_t { kPen = 1, kBrush = 2, kFont = 4 };
    // Writes operation `op`, which touches bands [first, end), in each run that keeps it,
    // after the state it `needs`; `bytes`: the most it takes. `cover`: the pixels it
    // paints over with the brush.
    template <typename Op>
    void keep(int first, int end, uint8_t needs, size_t bytes, uint64_t cover, const Op& op);
    // Room in `run` for the state an operation `needs` and `bytes` more; the state written,
    // and an encoder at the room's start.
    StepEncoder prepare(Run& run, uint8_t needs, size_t bytes, uint64_t catchUp);
    static Chunk& roomIn(Run& run, size_t room);
    void writeState(StepEncoder& e, State& had, uint8_t needs) const;

    RecordBands m_bands;
    std::vector<Run> m_bandSteps;
    std::vector<Run> m_groupSteps;
    State m_state;
    uint64_t m_surface = 0; // Begins so far
    std::vector<QString> m_faces;
    bool m_colour = false;
};
