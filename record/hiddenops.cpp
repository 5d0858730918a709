#include "hiddenops.h"

#include "bandreading.h"
#include "brushcolor.h"
#include "clipbox.h"
#include "covers.h"
#include "fontchange.h"
#include "textface.h"

#include <cmath>

namespace {

// Where an operation can mark, within the clip box, and what it covers with the brush.
struct Reach {
    QRect marks;
    QRect covers;
};

// Whether what the surface paints with the brush `brush` hides what was there: the surface
// paints every brush opaque (brushColor), so this holds for every colour a record keeps. A
// brush that could let through what lies under it would cover nothing.
bool paintsOver(Rgb brush) { return brushColor(brush).alpha() == 255; }

class HidingPass final : public BandVisitor {
public:
    HidingPass(const PageRecord& record, const QRect& clip, const BandFaces& faces)
        : m_record(record)
        , m_clip(clip)
        , m_faces(faces)
    {
    }

    void begin() override { m_measure.reset(); }
    void line(const PageRecord::State&, const recordop::Line&) override { }
    void fill(const PageRecord::State& state, const recordop::Fill& op) override
    {
        const DeviceRect& r = op.rect;
        Reach reach;
        reach.marks = within(r.left, r.top, r.right, r.bottom);
        reach.covers = paintsOver(state.brush) ? reach.marks : QRect();
        keep(reach);
    }
    void text(const PageRecord::State& state, const recordop::Text& op) override
    {
        Reach reach = textReach(state.font, op);
        if (!paintsOver(state.brush))
            reach.covers = QRect();
        keep(reach);
    }
    bool enough() const override { return m_reaches.size() == kMostLookedOver; }

    // From the last operation back: each whose marks lie within what a later one covers is
    // hidden (see Covers for which covers are looked in).
    std::optional<HiddenOps> hidden() const
    {
        if (enough())
            return std::nullopt;
        HiddenOps ops;
        ops.hidden.assign(m_reaches.size(), false);
        Covers covers(m_clip);
        for (size_t i = m_reaches.size(); i-- > 0;) {
            const Reach& reach = m_reaches[i];
            if (covers.hides(reach.marks)) {
                ops.hidden[i] = true;
                ++ops.count;
            } else if (!reach.covers.isEmpty()) {
                covers.add(reach.covers);
            }
        }
        return ops;
    }

private:
    void keep(const Reach& reach)
    {
        if (!enough())
            m_reaches.push_back(reach);
    }

    // What the surface paints of a rectangle: its part within the clip box, by the
    // surface's own rule.
    QRect within(int64_t left, int64_t top, int64_t right, int64_t bottom) const
    {
        return withinClip(m_clip, left, top, right, bottom);
    }

    // Where a text can mark and what its opaque cell covers. A turned text covers nothing;
    // its marks are within its reach of its anchor.
    Reach textReach(const PageRecord::Font& font, const recordop::Text& op)
    {
        TextFace& face = measuredIn(font);
        const DevicePoint at = op.at;
        Reach reach;
        if (op.text.empty())
            return reach;
        if (op.turned()) {
            const auto [top, bottom] = face.turnedTextRows(at, op.text);
            const auto span = int64_t(std::ceil(face.textReach(op.text))) + kTurnedRowsSpare;
            reach.marks = within(at.x - span, top, at.x + span + 1, bottom);
            return reach;
        }
        const TextFace::Marks marks = face.textMarks(op.text);
        reach.marks = within(at.x + marks.left, at.y + marks.top, at.x + marks.right, at.y + marks.bottom);
        const QSize cell = face.textCell(op.text);
        reach.covers = within(at.x, at.y, int64_t { at.x } + cell.width(), int64_t { at.y } + cell.height());
        return reach;
    }

    // The measuring face in `font`, as the player's surface, which starts in its painter's
    // face, would have it.
    TextFace& measuredIn(const PageRecord::Font& font)
    {
        const QPaintDevice& device = *m_faces.device;
        if (!m_measure) {
            m_measure.emplace(m_faces.fontDpi);
            m_measure->setStartFont(m_faces.startFace, 0, device);
            m_measured = {};
        }
        changeFont(
            m_record, m_measured, font,
            [&](const QString& face, int32_t height) { m_measure->setStartFont(face, height, device); },
            [&](int32_t points) { m_measure->setFontSize(points, device); });
        return *m_measure;
    }

    const PageRecord& m_record;
    QRect m_clip;
    BandFaces m_faces;
    std::optional<TextFace> m_measure;
    PageRecord::Font m_measured; // as m_measure has it
    std::vector<Reach> m_reaches; // of each text and fill touching the band
};

} // namespace

std::optional<HiddenOps> hiddenOps(
    const PageRecord& record, int band, const QRect& clip, const BandFaces& faces)
{
    HidingPass pass(record, clip, faces);
    readBand(record, band, pass);
    return pass.hidden();
}
