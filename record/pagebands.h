#pragma once
// A raster sheet drawn from its record band by band: each band a strip of whole rows,
// drawn on its own image by one of the drawing threads, handed on in order from the top.

#include "bandwindow.h"
#include "drawingsettings.h"
#include "pagerecord.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

struct GlyphCaches;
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

// Bands of at most about 2 MB of 32-bit pixels, at least 16 rows each.
PageBands pageBands(QSize page, int dotsPerMeter);

// The bands a record of `sheet` is kept in, to be drawn in `bands`.
RecordBands recordBands(const PrinterSheet& sheet, const PageBands& bands);

// The threads to draw `bands` on: one for each core, but only one where there are few bands
// and starting threads would cost more than it saves.
int drawingThreads(const PageBands& bands);

// Draws band `i` of `record`'s sheet in `window`, a window on the sheet's pixels, with the
// glyphs of the drawing thread's `caches` and the fast paths of `settings`, and returns the
// band's rows, which stay until the window opens another.
QImage drawBand(const PageRecord& record, const PrinterSheet& sheet, const PageBands& bands, int i,
    BandWindow& window, const GlyphCaches& caches, const DrawingSettings& settings = {});

// What a drawing thread hands on of a band it drew: a copy of it, or what is made of it
// there (its grey levels, say). `band` shares pixels that the thread draws the next band on.
using KeepBand = std::function<QImage(const QImage& band)>;
// What is done with what a drawing thread kept of band `i`, on the thread that draws the sheet.
using TakeBand = std::function<void(const QImage& band, int i)>;

// Threads that draw sheets of `bands` one after another, each thread on a window of its own,
// all kept from sheet to sheet: a sheet starts no thread and maps no memory. The bands are
// an ordered pipeline's items (orderedpipeline.h).
class BandThreads {
public:
    // `threads` threads (the calling one alone for 1). Throws std::system_error.
    BandThreads(const PageBands& bands, int threads);
    ~BandThreads();
    BandThreads(const BandThreads&) = delete;
    BandThreads& operator=(const BandThreads&) = delete;

    // Draws every band of `record`'s sheet and calls `take` on the calling thread with what
    // `keep` made of each band and the band's index, from the top, as soon as it and those
    // above it are drawn. At most two bands a thread are held at once. Lets through what
    // `keep`, `take` or the drawing throws, once every thread has stopped drawing the sheet.
    // Every thread draws with the fast paths of `settings`. One sheet at a time.
    void draw(const PageRecord& record, const PrinterSheet& sheet, const KeepBand& keep, const TakeBand& take,
        const DrawingSettings& settings = {});

private:
    struct Pool;
    std::unique_ptr<Pool> m_pool;
};

// Draws one sheet as BandThreads(bands, threads).draw(...) does.
void drawBands(const PageRecord& record, const PrinterSheet& sheet, const PageBands& bands, int threads,
    const KeepBand& keep, const TakeBand& take, const DrawingSettings& settings = {});
