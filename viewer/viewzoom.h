#pragma once
// The zoom levels of the view: the steps from 25 % to 800 %, the fits of a sheet to the
// view's area, and the bar position that keeps a point of the page in place as the zoom
// changes. A zoom is a factor: 1 is true size, where a millimetre is the view's logical
// resolution over 25.4.

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <cstdint>

namespace viewzoom {

inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 8.0;

// The next step above `zoom` (kMaxZoom at most) and below it (kMinZoom at least). A zoom
// between two steps, as a fit gives, goes to the nearer step that way.
double stepIn(double zoom);
double stepOut(double zoom);

// The zoom at which a sheet of `sheetMm` fills the width of `area` (logical pixels), and
// the one at which the whole sheet shows in it, on a view of `dpi` logical pixels per inch
// both ways; within the steps' range.
double fitWidth(QSizeF sheetMm, QSize area, double dpi);
double fitPage(QSizeF sheetMm, QSize area, double dpi);

// The position of a bar (whole percents of `extent`, from 0 to 100) that keeps the page's
// point at `at` logical pixels from the view's edge in place when the zoom goes from
// `from` to `to`, the bar being at `position` before. An extent of 0 keeps the position.
int anchoredPosition(int position, int32_t extent, double at, double from, double to);

// The smallest rectangle of whole units at zoom 1 that covers `rect` at `zoom`.
QRect unzoomedRect(const QRect& rect, double zoom);

// The zoom as the view shows it: "150 %".
QString levelText(double zoom);

} // namespace viewzoom
