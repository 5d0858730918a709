#pragma once
// The small sheet the record's tests draw on (240 by 180 pixels at 600 dpi), and a record of
// it made by a PageRecordSurface that starts in Courier New at 10 points.

#include "pagebands.h"
#include "pagerecord.h"
#include "printersheet.h"

#include <QImage>
#include <QSize>

#include <functional>

using Draw = std::function<void(DrawingSurface&)>;

inline constexpr int kDpi = 600;
inline const QSize kPaper(240, 180);
inline const int kDotsPerMeter = qRound(kDpi / 0.0254);

// A white page of the sheet's size and resolution.
QImage whitePage();
// The sheet in bands of `rows` rows.
PageBands bandsOf(int rows);
// What `draw` draws on `sheet`, recorded in bands of `rows` rows.
PageRecord recorded(const PrinterSheet& sheet, const Draw& draw, int rows);
