/*
 * Stateless arithmetic on zoom factors: one table drives the steps both ways, the fits are clamped
 * to the zoom range, and the rest converts positions and rectangles between zoomed and unzoomed
 * units.
 */
#include "viewzoom.h"

#include "int32.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace viewzoom {

namespace {

// Must stay ascending, since both step searches stop at their first match.
constexpr std::array<int, 13> kStepPercents { 25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400, 600, 800 };
constexpr double kSame = 1e-9; // a zoom this near a step is at it
constexpr double kMmPerInch = 25.4;

double within(double zoom) { return std::clamp(zoom, kMinZoom, kMaxZoom); }

} // namespace

double stepIn(double zoom)
{
    for (const int percent : kStepPercents) {
        // The margin keeps a zoom a rounding error below 1.5 from stepping to 1.5 again.
        if (percent / 100.0 > zoom + kSame)
            return percent / 100.0;
    }
    return kMaxZoom;
}

double stepOut(double zoom)
{
    for (auto it = kStepPercents.rbegin(); it != kStepPercents.rend(); ++it) {
        if (*it / 100.0 < zoom - kSame)
            return *it / 100.0;
    }
    return kMinZoom;
}

double fitWidth(QSizeF sheetMm, QSize area, double dpi)
{
    const double width = sheetMm.width() * dpi / kMmPerInch;
    // An empty sheet or area gives true size and avoids dividing by zero.
    if (width <= 0 || area.width() <= 0)
        return 1.0;
    return within(area.width() / width);
}

double fitPage(QSizeF sheetMm, QSize area, double dpi)
{
    const double width = sheetMm.width() * dpi / kMmPerInch;
    const double height = sheetMm.height() * dpi / kMmPerInch;
    if (width <= 0 || height <= 0 || area.width() <= 0 || area.height() <= 0)
        return 1.0;
    return within(std::min(area.width() / width, area.height() / height));
}

int anchoredPosition(int position, int32_t extent, double at, double from, double to)
{
    if (extent <= 0)
        return position;
    // The bar's offset, as the view computes it, and the page's point under `at`.
    const double offset = int32::mul(extent, position) / 100;
    // With extent 1000, position 50 and `at` 200, going from 1 to 2: the point is 500 + 200 = 700,
    // the wanted offset 700 - 100 = 600, the position 60.
    const double point = offset + at / from;
    const double wanted = point - at / to;
    return std::clamp(int(std::lround(wanted * 100.0 / extent)), 0, 100);
}

QRect unzoomedRect(const QRect& rect, double zoom)
{
    const int left = int(std::floor(rect.left() / zoom));
    const int top = int(std::floor(rect.top() / zoom));
    // QRect::right() is the last pixel inside, so 1 is added for the outer edge before rounding
    // up. At zoom 1.5, pixels 1 to 3 become units 0 to 2.
    const int right = int(std::ceil((rect.right() + 1) / zoom));
    const int bottom = int(std::ceil((rect.bottom() + 1) / zoom));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QString levelText(double zoom) { return QStringLiteral("%1 %").arg(std::lround(zoom * 100)); }

} // namespace viewzoom
