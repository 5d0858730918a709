#pragma once
// Rendered glyphs kept for reuse on raster pages.
//
// Qt fills a glyph above 64 pixels as a path every time it is drawn, which at printer
// resolutions costs far more than the rest of a page. The glyphs are filled once here, by
// Qt itself and in the same way, into a coverage image per face, size, angle, scale (a
// zoom), character and position within a pixel, and later drawn by copying that image. Glyphs at a whole
// pixel position (all text that is not turned) come out as Qt draws them, but for a grey
// level or two at a few edge pixels where Qt rounds the same outline differently at
// another place; a turned glyph is taken at the nearest sixteenth of a pixel. A glyph that
// the device's edge cuts is filled cut at the same place; Qt rounds the coverage of a few
// edge pixels of a cut outline otherwise from one drawing to the next (a glyph alone or
// among others), by up to a quarter of the grey scale.
//
// Each drawing thread has a cache of its own of at most kGlyphImageBudget bytes, counting
// every entry (glyphs without ink and glyphs too large to keep included) and the table of
// faces; when it is full it is emptied and fills again. Kept as runs, a glyph at printer
// resolution takes a tenth of the bytes of its 32-bit image or less, so the budget holds
// more glyphs than 64 MB of 32-bit images did: a text-heavy page at 600 dpi (some 4000
// glyphs a thread) needs under 10 MB.

#include "coverageblend.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

inline constexpr qsizetype kGlyphImageBudget = 16 * 1024 * 1024;

// A glyph's coverage by the black it is drawn in, kept as runs: its top-left pixel lies at
// `offset` from the whole pixel of the glyph's origin. Null for a glyph without ink.
struct GlyphImage {
    CoverageRuns coverage;
    QPoint offset;
};

class GlyphImages {
public:
    // The calling thread's cache: made on the thread's first use, gone with the thread, and
    // used by no other.
    static GlyphImages& forThisThread();

    // An id for a face at its pixel size, the same for every QRawFont of that face and size
    // while the cache is not emptied. An id is never given to another face, so one kept
    // across an emptying still names its face. May empty the cache.
    int64_t faceId(const QRawFont& font);

    // The glyph `index` of `font` (whose id is `face`), turned counterclockwise by
    // `tenths` of a degree and scaled by `scale` (a zoom), its origin at `origin` on a
    // device whose pixels are `device`; `at` is where its image goes. Null when the glyph
    // is too large to keep, and the caller draws it itself. The glyph stays valid until the
    // next call.
    const GlyphImage* find(const QRawFont& font, int64_t face, quint32 index, int tenths, QPointF origin,
        const QRect& device, QPoint& at, double scale = 1.0);

    // How many glyphs cut by the device's edge were looked up on this thread.
    qsizetype cutGlyphs() const { return m_cutGlyphs; }

    // What the cache holds, in bytes, and at most may hold.
    qsizetype bytes() const { return m_bytes; }
    qsizetype budget() const { return m_budget; }
    void setBudget(qsizetype bytes) { m_budget = bytes; }

    // Empties the cache.
    void clear();

private:
    struct Key {
        int64_t face;
        quint32 index;
        int tenths;
        double scale;
        int phase; // the origin's place within its pixel: x * kSteps + y, in steps
        // The part of the device the glyph is cut to, from the whole pixel of its origin;
        // all 0 for a whole glyph.
        int cutLeft = 0;
        int cutTop = 0;
        int cutWidth = 0;
        int cutHeight = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept
        {
            return qHashMulti(
                0, k.face, k.index, k.tenths, k.scale, k.phase, k.cutLeft, k.cutTop, k.cutWidth, k.cutHeight);
        }
    };

    const GlyphImage* lookUp(const Key& key, const QRawFont& font, QPointF phase);
    // The glyph's image, cut to `within` (from the whole pixel of its origin) if that is not
    // empty; none when it is too large to keep.
    static std::optional<GlyphImage> render(
        const QRawFont& font, quint32 index, int tenths, double scale, QPointF phase, const QRect& within);

    // Counts `size` more bytes, emptying the cache first when they would not fit.
    void makeRoom(qsizetype size);

    QHash<QString, int64_t> m_faces;
    int64_t m_nextFace = 0;
    std::unordered_map<Key, std::unique_ptr<const GlyphImage>, KeyHash> m_images; // null: too large
    qsizetype m_bytes = 0;
    qsizetype m_budget = kGlyphImageBudget;
    qsizetype m_cutGlyphs = 0;
};
