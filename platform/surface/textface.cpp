#include "textface.h"

#include "ansi.h"
#include "facemeasures.h"
#include "facesizes.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

TextFace::TextFace(int32_t fontDpi)
    : m_fontDpi(fontDpi)
    , m_size(std::make_shared<Size>())
{
}

void TextFace::setStartFont(const QString& face, int32_t height, const QPaintDevice& device)
{
    m_face = face;
    m_cellPerEm = FaceMeasures::forThisThread().cellPerEm(face, device);
    applyFont(height, device);
}

int32_t TextFace::setFontSize(int32_t points, const QPaintDevice& device)
{
    const int32_t height = fontHeightForPoints(points, m_fontDpi);
    applyFont(height, device);
    return height;
}

// The em in pixels for a height by the rule of the system's font description: a negative
// height is the em itself, a positive one the whole cell, 0 the default. At least 1.
double TextFace::emPixelsFor(int32_t height) const
{
    double em = 0;
    if (height < 0)
        em = -double(height);
    else if (height > 0)
        em = std::round(height / m_cellPerEm);
    else
        em = int32::mulDiv(10, m_fontDpi, 72);
    return std::max(em, 1.0);
}

// The font is drawn at most at the capped em; widths stay those of the em asked for. A size
// this thread has used before is taken as it was left, glyphs looked up and all.
void TextFace::applyFont(int32_t height, const QPaintDevice& device)
{
    FaceSizes& sizes = FaceSizes::forThisThread();
    const FaceSizes::Key key { m_face, m_cellPerEm, m_fontDpi, height, device.devType(), device.logicalDpiX(),
        device.logicalDpiY() };
    if (std::shared_ptr<Size> kept = sizes.find(key)) {
        m_size = std::move(kept);
        return;
    }
    auto size = std::make_shared<Size>();
    const double em = emPixelsFor(height);
    const double cap
        = std::max(1.0, std::min(double(kMaxCellHeight), std::floor(kMaxCellHeight / m_cellPerEm)));
    const int drawn = static_cast<int>(std::min(em, cap));
    size->widthScale = em / drawn;
    size->font = QFont(m_face);
    size->font.setPixelSize(drawn);
    size->font.setKerning(false);
    size->font.setStyleStrategy(QFont::PreferNoShaping);
    const QFontMetrics metrics(size->font, &device);
    size->ascent = metrics.ascent();
    size->cellHeight = metrics.height();
    sizes.keep(key, size);
    m_size = std::move(size);
}

const TextFace::Glyph& TextFace::glyphOf(unsigned char b)
{
    Glyph& glyph = m_size->glyphs[b];
    if (glyph.font < 0)
        glyph = lookUpGlyph(b);
    return glyph;
}
// The face's own glyph for the character, whatever it is; a printable character the face
// lacks is taken from the face that the font system falls back on for it, as Qt would
// draw it, and only when there is none the missing-glyph box stands in.
TextFace::Glyph TextFace::lookUpGlyph(unsigned char b)
{
    if (m_size->glyphFonts.empty())
        addGlyphFont(QRawFont::fromFont(m_size->font));
    const QString c(QChar(ansiToUnicode(b)));
    Glyph glyph;
    glyph.font = 0;
    const QList<quint32> own = m_size->glyphFonts[0].drawn.glyphIndexesForString(c);
    glyph.index = own.isEmpty() ? 0 : own[0];
    const bool control = c[0].unicode() < 0x20 || (c[0].unicode() >= 0x7F && c[0].unicode() < 0xA0);
    if (glyph.index == 0 && !control) {
        if (const std::optional<QGlyphRun> fallback = fallbackGlyph(c)) {
            glyph.font = addGlyphFont(fallback->rawFont());
            glyph.index = fallback->glyphIndexes()[0];
        }
    }
    // The advance in the face's design units, then at the sizes drawn and asked for.
    const GlyphFont& face = m_size->glyphFonts[size_t(glyph.font)];
    const QList<QPointF> advances
        = face.design.advancesForGlyphIndexes({ glyph.index }, QRawFont::UseDesignMetrics);
    const double perEm = advances.isEmpty() ? 0.0 : advances[0].x() / face.design.pixelSize();
    const double drawnEm = m_size->font.pixelSize();
    glyph.drawAdvance = int(std::lround(perEm * drawnEm));
    const QRectF ink = face.drawn.boundingRect(glyph.index);
    glyph.inkTop = int(
        std::clamp(std::floor(m_size->ascent + ink.top()), double(-kMaxCellHeight), double(kMaxCellHeight)));
    glyph.inkBottom = int(std::clamp(
        std::ceil(m_size->ascent + ink.bottom()), double(-kMaxCellHeight), double(2 * kMaxCellHeight)));
    glyph.inkLeft = int(std::clamp(std::floor(ink.left()), double(-kMaxCellHeight), double(kMaxCellHeight)));
    glyph.inkRight
        = int(std::clamp(std::ceil(ink.right()), double(-kMaxCellHeight), double(2 * kMaxCellHeight)));
    glyph.widthAdvance
        = int(std::clamp(std::round(perEm * drawnEm * m_size->widthScale), 0.0, double(INT32_MAX)));
    return glyph;
}

// The glyph that Qt's text layout draws for a character the face lacks, from the face the
// font system falls back on; none when it has none either.
std::optional<QGlyphRun> TextFace::fallbackGlyph(const QString& c) const
{
    QTextLayout layout(c, m_size->font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() == 1 && runs[0].glyphIndexes().size() == 1 && runs[0].glyphIndexes()[0] != 0)
        return runs[0];
    return std::nullopt;
}

// Keeps a face the glyphs come from, with a copy at an em of its design units, which gives
// their advances unrounded. Returns its index.
int TextFace::addGlyphFont(const QRawFont& drawn)
{
    QRawFont design = drawn;
    design.setPixelSize(drawn.unitsPerEm() > 0 ? drawn.unitsPerEm() : 2048);
    m_size->glyphFonts.push_back({ drawn, design, -1 });
    return int(m_size->glyphFonts.size() - 1);
}

std::pair<int, int> TextFace::textRows(std::string_view text)
{
    int top = 0;
    int bottom = m_size->cellHeight;
    for (const char c : text) {
        const Glyph& glyph = glyphOf(static_cast<unsigned char>(c));
        top = std::min(top, glyph.inkTop);
        bottom = std::max(bottom, glyph.inkBottom);
    }
    return { top - kInkRowsSpare, bottom + kInkRowsSpare };
}

TextFace::Marks TextFace::textMarks(std::string_view text)
{
    Marks marks { 0, 0, 0, m_size->cellHeight };
    int64_t x = 0;
    for (const char c : text) {
        const Glyph& glyph = glyphOf(static_cast<unsigned char>(c));
        if (glyph.inkLeft < glyph.inkRight && glyph.inkTop < glyph.inkBottom) {
            marks.left = std::min(marks.left, x + glyph.inkLeft - kInkColumnsSpare);
            marks.right = std::max(marks.right, x + glyph.inkRight + kInkColumnsSpare);
            marks.top = std::min<int64_t>(marks.top, glyph.inkTop - kInkRowsSpare);
            marks.bottom = std::max<int64_t>(marks.bottom, glyph.inkBottom + kInkRowsSpare);
        }
        x += glyph.drawAdvance;
    }
    marks.right = std::max(marks.right, x);
    return marks;
}

// The sum of the bytes' advances at the size asked for, wrapping as 32-bit arithmetic does.
int32_t TextFace::textWidth(std::string_view bytes)
{
    int32_t width = 0;
    for (const char c : bytes)
        width = int32::add(width, glyphOf(static_cast<unsigned char>(c)).widthAdvance);
    return width;
}

int TextFace::drawnWidth(std::string_view bytes)
{
    int width = 0;
    for (const char c : bytes)
        width += glyphOf(static_cast<unsigned char>(c)).drawAdvance;
    return width;
}

double TextFace::textReach(std::string_view text) { return drawnWidth(text) + 2.0 * m_size->cellHeight; }

std::pair<int64_t, int64_t> TextFace::turnedTextRows(DevicePoint at, std::string_view text)
{
    const double reach = textReach(text);
    return { int64_t(std::floor(at.y - reach)) - kTurnedRowsSpare,
        int64_t(std::ceil(at.y + reach)) + kTurnedRowsSpare + 1 };
}
