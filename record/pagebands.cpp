#include "pagebands.h"

#include "banddrawing.h"
#include "pagerecord.h"
#include "printersheet.h"

#include <QPainter>

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr qsizetype kBandBytes = 2 << 20;
constexpr int kMinBandRows = 16;
// Below this many bands (a 96 dpi page is 2) threads cost more than they save.
constexpr int kMinThreadedBands = 4;

// The bands being drawn and those drawn and not yet taken, in slots by index. A thread is
// woken only when what it waits for has come (a slot for the next band, the band wanted),
// and after the lock is let go: a band costs a wake-up or two, not one of every thread.
class BandQueue {
public:
    BandQueue(int count, int window)
        : m_count(count)
        , m_slots(size_t(window))
    {
    }

    // The next band to draw, once there is a slot for it; none when all are given out or
    // the drawing stopped.
    std::optional<int> next()
    {
        std::unique_lock lock(m_mutex);
        ++m_drawersWaiting;
        m_slotFree.wait(lock, [&] { return m_stopped || m_next >= m_count || m_next < m_taken + window(); });
        --m_drawersWaiting;
        if (m_stopped || m_next >= m_count)
            return std::nullopt;
        const int i = m_next++;
        if (m_next == m_count && m_drawersWaiting > 0) { // the last band: the others stop
            lock.unlock();
            m_slotFree.notify_all();
        }
        return i;
    }

    void drawn(int i, QImage band)
    {
        bool wanted = false;
        {
            std::lock_guard lock(m_mutex);
            m_slots[slot(i)] = std::move(band);
            wanted = m_wanted == i;
        }
        if (wanted)
            m_bandDrawn.notify_one();
    }

    // Band `i` once drawn; none when the drawing stopped.
    std::optional<QImage> wait(int i)
    {
        std::optional<QImage> band;
        bool drawerWaits = false;
        {
            std::unique_lock lock(m_mutex);
            m_wanted = i;
            m_bandDrawn.wait(lock, [&] { return m_stopped || m_slots[slot(i)].has_value(); });
            m_wanted = -1;
            if (m_stopped)
                return std::nullopt;
            band = std::move(m_slots[slot(i)]);
            m_slots[slot(i)].reset();
            ++m_taken;
            drawerWaits = m_drawersWaiting > 0;
        }
        if (drawerWaits)
            m_slotFree.notify_one(); // one slot: one band more to draw
        return band;
    }

    void stop(std::exception_ptr error)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_error)
                m_error = error;
            m_stopped = true;
        }
        m_slotFree.notify_all();
        m_bandDrawn.notify_all();
    }

    std::exception_ptr error()
    {
        std::lock_guard lock(m_mutex);
        return m_error;
    }

private:
    int window() const { return int(m_slots.size()); }
    size_t slot(int i) const { return size_t(i) % m_slots.size(); }

    std::mutex m_mutex;
    std::condition_variable m_slotFree; // drawing threads wait on it
    std::condition_variable m_bandDrawn; // the taking thread waits on it
    const int m_count;
    int m_next = 0;
    int m_taken = 0;
    int m_wanted = -1; // the band the taking thread waits for
    int m_drawersWaiting = 0;
    bool m_stopped = false;
    std::exception_ptr m_error;
    std::vector<std::optional<QImage>> m_slots;
};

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
    BandWindow& window, const DrawingSettings& settings)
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
        drawPageRecord(record, i, painter, sheet.device, wholePage, area & rows);
    }
    return window.band();
}

// The sheet being drawn, as the drawing threads see it.
struct BandJob {
    const PageRecord* record = nullptr;
    const PrinterSheet* sheet = nullptr;
    const KeepBand* keep = nullptr;
    const DrawingSettings* settings = nullptr;
    BandQueue* queue = nullptr;
};

struct BandThreads::Pool {
    PageBands bands;
    int threads = 1;
    std::optional<BandWindow> window; // the calling thread's, when it draws alone

    std::mutex mutex;
    std::condition_variable changed;
    BandJob job;
    uint64_t sheets = 0; // given to the threads so far
    int drawing = 0; // threads not yet done with the sheet
    bool ending = false;
    std::vector<std::jthread> running;

    void run()
    {
        std::optional<BandWindow> own;
        uint64_t seen = 0;
        for (;;) {
            BandJob j;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return ending || sheets != seen; });
                if (ending)
                    return;
                seen = sheets;
                j = job;
            }
            try {
                if (!own)
                    own.emplace(bands.page, bands.dotsPerMeter, bands.rows);
                while (const std::optional<int> i = j.queue->next())
                    j.queue->drawn(
                        *i, (*j.keep)(drawBand(*j.record, *j.sheet, bands, *i, *own, *j.settings)));
            } catch (...) { // handed to the calling thread, which lets it through
                j.queue->stop(std::current_exception());
            }
            std::lock_guard lock(mutex);
            if (--drawing == 0)
                changed.notify_all();
        }
    }
};

BandThreads::BandThreads(const PageBands& bands, int threads)
    : m_pool(std::make_unique<Pool>())
{
    m_pool->bands = bands;
    m_pool->threads = std::max(1, threads);
    if (m_pool->threads > 1) {
        try {
            for (int t = 0; t < m_pool->threads; ++t)
                m_pool->running.emplace_back([pool = m_pool.get()] { pool->run(); });
        } catch (...) {
            {
                std::lock_guard lock(m_pool->mutex);
                m_pool->ending = true;
                m_pool->changed.notify_all();
            }
            m_pool->running.clear();
            throw;
        }
    }
}

BandThreads::~BandThreads()
{
    {
        std::lock_guard lock(m_pool->mutex);
        m_pool->ending = true;
        m_pool->changed.notify_all();
    }
    m_pool->running.clear();
}

void BandThreads::draw(const PageRecord& record, const PrinterSheet& sheet, const KeepBand& keep,
    const TakeBand& take, const DrawingSettings& settings)
{
    Pool& p = *m_pool;
    if (p.threads == 1) {
        if (!p.window)
            p.window.emplace(p.bands.page, p.bands.dotsPerMeter, p.bands.rows);
        for (int i = 0; i < p.bands.count(); ++i)
            take(keep(drawBand(record, sheet, p.bands, i, *p.window, settings)), i);
        return;
    }
    BandQueue queue(p.bands.count(), 2 * p.threads);
    {
        std::lock_guard lock(p.mutex);
        p.job = { &record, &sheet, &keep, &settings, &queue };
        p.drawing = p.threads;
        ++p.sheets;
        p.changed.notify_all();
    }
    try {
        for (int i = 0; i < p.bands.count(); ++i) {
            const std::optional<QImage> band = queue.wait(i);
            if (!band)
                break;
            take(*band, i);
        }
    } catch (...) { // the threads stop first; then it goes on
        queue.stop(std::current_exception());
    }
    {
        std::unique_lock lock(p.mutex);
        p.changed.wait(lock, [&] { return p.drawing == 0; });
    }
    if (const std::exception_ptr error = queue.error())
        std::rethrow_exception(error);
}

void drawBands(const PageRecord& record, const PrinterSheet& sheet, const PageBands& bands, int threads,
    const KeepBand& keep, const TakeBand& take, const DrawingSettings& settings)
{
    BandThreads(bands, threads).draw(record, sheet, keep, take, settings);
}
