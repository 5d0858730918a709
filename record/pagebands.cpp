#include "pagebands.h"

#include "banddrawing.h"
#include "glyphcaches.h"
#include "orderedpipeline.h"
#include "pagerecord.h"
#include "printersheet.h"

#include <QPainter>

#include <sched.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr qsizetype kBandBytes = 2 << 20;
constexpr int kMinBandRows = 16;
// Below this many bands (a 96 dpi page is 2) threads cost more than they save.
constexpr int kMinThreadedBands = 4;

// The cores this process may run on (fewer than the machine's under taskset).
int coresOfThisProcess()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0)
        return CPU_COUNT(&cores);
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

PageBands pageBands(QSize page, int dotsPerMeter)
{
    const qsizetype rowBytes = std::max<qsizetype>(1, qsizetype(page.width()) * 4);
    const qsizetype rows = std::max<qsizetype>(kBandBytes / rowBytes, kMinBandRows);
    return { page, int(std::min<qsizetype>(rows, std::max(1, page.height()))), dotsPerMeter };
}

int drawingThreads(const PageBands& bands)
{
    if (bands.count() < kMinThreadedBands)
        return 1;
    return std::clamp(coresOfThisProcess(), 1, bands.count());
}

RecordBands recordBands(const PrinterSheet& sheet, const PageBands& bands)
{
    const QRect area = sheet.drawingArea();
    return { -int64_t { sheet.printable.y() }, bands.rows, std::max(1, bands.count()), area.y(),
        int64_t { area.y() } + area.height() };
}

QImage drawBand(const PageRecord& record, const PrinterSheet& sheet, const PageBands& bands, int i,
    BandWindow& window, const GlyphCaches& caches, const DrawingSettings& settings)
{
    if (record.bands().rows != bands.rows || record.bands().top != -sheet.printable.y())
        throw std::logic_error("the page record is kept in other bands");
    QImage& page = window.open(bands.top(i), bands.height(i));
    {
        QPainter painter(&page);
        prepareSheet(painter, sheet);
        const QRect area = sheet.drawingArea();
        const QRect rows(area.x(), bands.top(i) - sheet.printable.y(), area.width(), bands.height(i));
        painter.setClipRect(rows, Qt::IntersectClip);
        DrawingSettings wholePage = settings;
        wholePage.wholePageArea = QRect(-sheet.printable.topLeft(), sheet.paper.size());
        wholePage.wholePageClip = area;
        drawPageRecord(record, i, painter, caches, sheet.device, wholePage, area & rows);
    }
    return window.band();
}

// The drawing threads and the window each draws on, made on the thread's first band and
// kept from sheet to sheet: a sheet maps no memory.
// The pipeline goes first: its threads are joined before the windows go.
struct BandThreads::Pool {
    PageBands bands;
    std::vector<std::optional<BandWindow>> windows; // one for each drawing thread
    OrderedPipeline<QImage> pipeline;

    Pool(const PageBands& sheetBands, int threads)
        : bands(sheetBands)
        , windows(size_t(std::max(1, threads)))
        , pipeline(threads)
    {
    }
};

BandThreads::BandThreads(const PageBands& bands, int threads)
    : m_pool(std::make_unique<Pool>(bands, threads))
{
}

BandThreads::~BandThreads() = default;

void BandThreads::draw(const PageRecord& record, const PrinterSheet& sheet, const KeepBand& keep,
    const TakeBand& take, const DrawingSettings& settings)
{
    Pool& p = *m_pool;
    p.pipeline.run(
        p.bands.count(),
        [&](int i, int worker) {
            std::optional<BandWindow>& window = p.windows[size_t(worker)];
            if (!window)
                window.emplace(p.bands.page, p.bands.dotsPerMeter, p.bands.rows);
            // The drawing thread's own glyph caches, kept from band to band.
            return keep(drawBand(record, sheet, p.bands, i, *window, GlyphCaches::ofThisThread(), settings));
        },
        take);
}

void drawBands(const PageRecord& record, const PrinterSheet& sheet, const PageBands& bands, int threads,
    const KeepBand& keep, const TakeBand& take, const DrawingSettings& settings)
{
    BandThreads(bands, threads).draw(record, sheet, keep, take, settings);
}
