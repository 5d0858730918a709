#pragma once
// A raster sheet drawn from its record band by band: each band a strip of whole rows,
// drawn on its own image by one of the drawing threads, handed on in order from the top.

#include <QImage>
#include <QSize>

#include <functional>

class PageRecord;
struct PrinterSheet;

struct PageBands {
    QSize page; // the whole sheet, in pixels
    int rows = 1; // in each band; the last may have fewer
    int dotsPerMeter = 0;

    int count() const { return rows > 0 ? (page.height() + rows - 1) / rows : 0; }
    // The first row of band `i` and its number of rows.
    int top(int i) const { return i * rows; }
    int height(int i) const { return std::min(rows, page.height() - top(i)); }
};

// Bands of at most about 4 MB of 32-bit pixels, at least 16 rows each.
PageBands pageBands(QSize page, int dotsPerMeter);

// The threads to draw `bands` on: one for each core, but only one where there are few bands
// and starting threads would cost more than it saves.
int drawingThreads(const PageBands& bands);

// Band `i` of `record`'s sheet, a white 32-bit image with what the record draws there.
QImage drawBand(const PageRecord& record, const PrinterSheet& sheet, const PageBands& bands, int i);

// Draws every band of `record`'s sheet on `threads` threads (the calling one alone for 1)
// and calls `take` on the calling thread with each band and its index, from the top, as
// soon as it and those above it are drawn. At most two bands a thread are held at once.
// Lets through what `take` or the drawing throws, once every thread has stopped.
void drawBands(const PageRecord& record, const PrinterSheet& sheet, const PageBands& bands, int threads,
    const std::function<void(const QImage& band, int i)>& take);
