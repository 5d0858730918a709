#include "picturetext.h"

#include "ansi.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <array>
#include <cmath>
#include <optional>

namespace {

// The farthest, in device units, that a character laid out by Qt may lie from its glyph's
// place before the characters after it start a text of their own.
constexpr double kMostDrift = 0.25;
// The most characters a recorded text holds. A picture shown at a zoom is laid out by Qt at
// the font's size on the screen, rounded to whole pixels: its characters drift from their
// places by up to some hundredths of an advance each, which a short text keeps within a
// fraction of one. Each text costs its font, a hundred bytes or so: a text a character
// would double a big preview's memory.
constexpr qsizetype kMostCharacters = 4;

// What Qt's layout makes of each byte's character in one font as a picture shows it: its
// advance where it gives the face's own glyph, none where it gives another glyph (or none).
// A picture keeps a text's font with the resolution it was drawn at, and shows it laid out
// in that font on a device of that resolution that is not the recording's, so it is
// measured on an image of that resolution: on a printer, Qt would measure it otherwise.
class CharacterLayouts {
public:
    static CharacterLayouts& forThisThread()
    {
        thread_local CharacterLayouts layouts;
        return layouts;
    }

    const std::optional<double>& of(unsigned char b, TextFace& face, const QPaintDevice& device)
    {
        if (face.font() != m_font || device.logicalDpiX() != m_shownOn.logicalDpiX()
            || device.logicalDpiY() != m_shownOn.logicalDpiY()) {
            m_font = face.font();
            m_shownOn.setDotsPerMeterX(qRound(device.logicalDpiX() / 0.0254));
            m_shownOn.setDotsPerMeterY(qRound(device.logicalDpiY() / 0.0254));
            m_shown = QFont(m_font, &m_shownOn);
            m_known = {};
            m_rise = QFontMetrics(m_shown).ascent() - QFontMetricsF(m_shown).ascent();
        }
        if (!m_known[b]) {
            m_advances[b] = lookUp(b, face);
            m_known[b] = true;
        }
        return m_advances[b];
    }

    // A text is shown with its baseline at its point less the font's rounded ascent plus
    // its exact ascent: it is recorded this much off the glyph runs' baseline to show on it.
    double rise() const { return m_rise; }

private:
    std::optional<double> lookUp(unsigned char b, TextFace& face)
    {
        const TextFace::Glyph& glyph = face.glyphOf(b);
        const QChar c(ansiToUnicode(b));
        if (glyph.font != 0 || glyph.index == 0 || !c.isPrint() || c.isSpace() != (c == u' '))
            return std::nullopt;
        QTextLayout layout(QString(c), m_shown, &m_shownOn);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1 || runs[0].glyphIndexes() != QList<quint32> { glyph.index }
            || runs[0].rawFont().familyName() != face.glyphFont(0).drawn.familyName())
            return std::nullopt;
        return QFontMetricsF(m_shown, &m_shownOn).horizontalAdvance(c);
    }

    QFont m_font;
    QImage m_shownOn { 1, 1, QImage::Format_RGB32 };
    QFont m_shown; // m_font on m_shownOn
    std::array<std::optional<double>, 256> m_advances {};
    std::array<bool, 256> m_known {};
    double m_rise = 0;
};

} // namespace

bool recordsPicture(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Picture;
}

void drawAsCharacters(QPainter& painter, TextFace& face, QPointF origin, std::string_view bytes,
    const std::function<void(QPointF origin, std::string_view bytes)>& asGlyphs)
{
    CharacterLayouts& layouts = CharacterLayouts::forThisThread();
    const QPointF baseline = origin + QPointF(0, face.ascent());
    QString text; // the characters of the text being gathered, from x = textX
    int textX = 0;
    double spacing = 0; // added by Qt to each character's advance in the text
    double laidOut = 0; // where Qt puts the next character, from textX
    size_t glyphsFrom = 0; // the first of the glyphs being gathered
    int glyphsX = 0;
    bool gatheringGlyphs = false;
    int x = 0;
    auto endText = [&] {
        if (text.isEmpty())
            return;
        QFont font = face.font();
        if (spacing != 0)
            font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        if (painter.font() != font)
            painter.setFont(font);
        painter.drawText(baseline + QPointF(textX, layouts.rise()), text);
        text.clear();
    };
    auto endGlyphs = [&](size_t end) {
        if (gatheringGlyphs)
            asGlyphs(origin + QPointF(glyphsX, 0), bytes.substr(glyphsFrom, end - glyphsFrom));
        gatheringGlyphs = false;
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const std::optional<double>& advance = layouts.of(b, face, *painter.device());
        if (advance) {
            endGlyphs(i);
            if (!text.isEmpty()
                && (std::abs(textX + laidOut - x) > kMostDrift || text.size() >= kMostCharacters))
                endText();
            // A face of one pitch whose advances Qt does not round to whole units is laid
            // out with the difference as spacing between its characters.
            if (text.isEmpty()) {
                textX = x;
                laidOut = 0;
                spacing = face.knownGlyph(b).drawAdvance - *advance;
            }
            text += QChar(ansiToUnicode(b));
            laidOut += *advance + spacing;
        } else {
            endText();
            if (!gatheringGlyphs) {
                gatheringGlyphs = true;
                glyphsFrom = i;
                glyphsX = x;
            }
        }
        x += face.knownGlyph(b).drawAdvance;
    }
    endText();
    endGlyphs(bytes.size());
}
