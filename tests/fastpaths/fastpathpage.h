#pragma once
// A page drawn by the render pass on a Qt surface with the fast paths on and with them off,
// and what may differ between the two. The table tests and the differential fuzz target
// both draw their pages here.
//
// Three drawings of one page under one set-up, at a zoom as the view draws it: Qt's own
// drawing (every fast path off), the fast paths without the glyph images, and all of them.
// The first two must give the same bits: lines and fills written directly and glyph cells
// are exact. The glyph images may differ from Qt by a few grey levels at edge pixels (see
// GlyphImages): at most kUnturnedLevels per channel, kTurnedLevels where the page has
// turned text or is zoomed (a glyph's place within a pixel is taken to the nearest step
// there), and kCutLevels where the device's edge cuts a glyph. Every drawing gives the same
// trace and the same error.

#include "commandlist.h"
#include "setupbytes.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kUnturnedLevels = 4;
inline constexpr int kTurnedLevels = 16;
inline constexpr int kCutLevels = 64;

// How a page is set up on its device.
struct PageSetup {
    bool printer = false; // a printer's sheets (FF starts one) or a screen's page
    int dpi = 96; // the surface's resolution and the font's
    QPoint strips {}; // a printer's unprintable strips, device units
    qreal ratio = 1.0; // the image's device pixel ratio
    QImage::Format format = QImage::Format_RGB32;
    QSize size = QSize(144, 100); // the image, in logical pixels
    QPointF moved {}; // the painter's origin on the image, in logical pixels
    double zoom = 1.0; // the painter scaled by this after it is moved, as the view zooms
    QRect clip = QRect(0, 0, 144, 100); // the surface's clip box, in the painter's coordinates
    bool painterClipped = false; // the painter clipped to the clip box too
    QColor brush = Qt::white;
    const char* face = "Courier New";
    int passes = 1;
    int32_t scrollX = 0;
    int32_t scrollY = 0;

    std::string describe() const;
};

// The set-up that the first bytes of `input` choose (see setupbytes.h).
PageSetup setupOf(std::string_view input);

// The set-up at `zoom`: its clip box, which was in the image's logical pixels, becomes the
// smallest box of whole units of the page that covers it, as the view's does.
void zoomTo(PageSetup& setup, double zoom);

enum class FastPaths { None, AllButGlyphImages, All };

struct DrawnPage {
    std::vector<QImage> sheets;
    std::string trace; // every pass's operations, then its error if any
    bool turned = false; // the page has text turned by an angle that is not a whole turn
    bool cut = false; // the device's edge cut a glyph drawn from its image
};

// The page drawn under `setup` with `paths` on.
DrawnPage drawPage(const CommandList& lines, const PageSetup& setup, FastPaths paths);

// How two drawings of a page differ beyond what they may: empty when they do not.
// `levels` is the largest difference a channel may have within the clip box (0: none).
std::string differenceOf(
    const DrawnPage& expected, const DrawnPage& actual, const PageSetup& setup, int levels);

// The first pixel within `clip` where two sheets of one size and format differ by more
// than `levels` in a channel (0: in any bit); empty when none does.
std::string sheetDifference(const QImage& expected, const QImage& actual, const QRect& clip, int levels);

// The three drawings compared; empty when the fast paths drew as Qt does.
std::string fastPathFaults(const CommandList& lines, const PageSetup& setup);
