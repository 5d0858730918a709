#pragma once
// Layout scaling. A form's layout is stored for one screen resolution together with the
// height of the text "0" in its font on that screen. On a screen of another resolution
// the form's font height is first scaled by the ratio of the resolutions; when the text
// "0" in that font is then not as high as stored, every control is scaled by the ratio of
// the two heights (edges, not sizes, so that adjacent controls stay adjacent), and so are
// the controls' own fonts.

#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>

// The ratio num / den, applied with the system's rounding multiply-divide.
struct LayoutScale {
    int32_t num = 1;
    int32_t den = 1;

    int32_t apply(int32_t value) const;
    // `stored` with its left and top edges and its right and bottom edges scaled.
    QRect edges(const QRect& stored) const;
};

struct StoredLayout {
    int32_t pixelsPerInch = 120;
    int32_t textHeight = 16; // of the text "0" in the form's font, on the stored screen
    QString fontFace;
    int32_t fontHeight = -13; // pixels; negative: the character height
};

struct FormScaling {
    int32_t fontHeight = 0; // the form's font height on this screen
    LayoutScale controls; // 1 / 1 when the text height came out as stored
};

// The height of the text "0" in `face` at `height` pixels, in the units of the stored
// layout. The face the system substitutes has metrics of its own; its measured cell is
// related to the cell it has at the stored height, which counts as the stored text height,
// so that a layout is never scaled on a screen of the resolution it was stored for.
int32_t textHeightOf(const StoredLayout& layout, int32_t height);

// A font of `face` at a height in pixels as forms store it: the character height (em) of
// |height| pixels, at least 1.
QFont fontAtHeight(const QString& face, int32_t height);

// How a form stored as `layout` comes out on a screen of `screenDpi` pixels per inch.
FormScaling formScalingFor(const StoredLayout& layout, int32_t screenDpi);
