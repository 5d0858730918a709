#include "bandwindow.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>

namespace {

size_t pageBytes() { return size_t(sysconf(_SC_PAGESIZE)); }

size_t roundUp(size_t bytes, size_t page) { return (bytes + page - 1) / page * page; }

} // namespace

BandWindow::BandWindow(QSize page, int dotsPerMeter, int bandRows)
    : m_page(page)
    , m_rowBytes(qsizetype(std::max(0, page.width())) * 4)
    , m_rows(std::clamp(bandRows, 1, std::max(1, page.height())))
{
    m_bytes = size_t(m_rowBytes) * size_t(std::max(0, page.height()));
    if (m_bytes == 0)
        return;
    m_span = roundUp(m_bytes, pageBytes());
    void* pixels = mmap(nullptr, m_span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pixels == MAP_FAILED)
        throw std::bad_alloc();
    m_pixels = static_cast<unsigned char*>(pixels);
    // A band's rows lie on the pages of its bytes and on at most one page more, however
    // they fall on page boundaries.
    m_bufferBytes = std::min(m_span, roundUp(size_t(m_rowBytes) * size_t(m_rows), pageBytes()) + pageBytes());
    m_buffer = memfd_create("band", MFD_CLOEXEC);
    m_scratch = memfd_create("band-scratch", MFD_CLOEXEC);
    if (m_buffer < 0 || m_scratch < 0 || ftruncate(m_buffer, off_t(m_bufferBytes)) != 0
        || ftruncate(m_scratch, off_t(m_bufferBytes)) != 0) {
        unmap();
        throw std::bad_alloc();
    }
    m_sheet = QImage(m_pixels, page.width(), page.height(), m_rowBytes, QImage::Format_RGB32);
    try {
        mapScratch(0, m_span);
    } catch (...) {
        unmap();
        throw;
    }
    if (m_sheet.isNull()) {
        unmap();
        throw std::bad_alloc();
    }
    m_sheet.setDotsPerMeterX(dotsPerMeter);
    m_sheet.setDotsPerMeterY(dotsPerMeter);
}

BandWindow::~BandWindow() { unmap(); }

void BandWindow::unmap()
{
    m_sheet = QImage();
    for (int* fd : { &m_buffer, &m_scratch }) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
    if (m_pixels)
        munmap(m_pixels, m_span);
    m_pixels = nullptr;
}

void BandWindow::map(int fd, size_t offset, size_t bytes, bool populate)
{
    const int flags = MAP_SHARED | MAP_FIXED | (populate ? MAP_POPULATE : 0);
    if (bytes > 0 && mmap(m_pixels + offset, bytes, PROT_READ | PROT_WRITE, flags, fd, 0) == MAP_FAILED)
        throw std::bad_alloc();
}

void BandWindow::mapScratch(size_t offset, size_t bytes)
{
    const size_t tile = m_bufferBytes;
    for (size_t t = offset / tile * tile; t < offset + bytes; t += tile)
        map(m_scratch, t, std::min(tile, m_span - t), false);
}

QImage& BandWindow::open(int top, int height)
{
    m_top = std::clamp(top, 0, std::max(0, m_page.height()));
    m_height = std::clamp(height, 0, std::min(m_rows, m_page.height() - m_top));
    if (m_bytes == 0)
        return m_sheet;
    const size_t page = pageBytes();
    const size_t first = size_t(m_top) * size_t(m_rowBytes) / page * page;
    const size_t end = std::max(first, roundUp(size_t(m_top + m_height) * size_t(m_rowBytes), page));
    if (first != m_mapped || end - first != m_mappedBytes) {
        mapScratch(m_mapped, m_mappedBytes);
        m_mappedBytes = 0;
        map(m_buffer, first, end - first, true);
        m_mapped = first;
        m_mappedBytes = end - first;
    }
    // What the band before wrote outside its rows stays in the scratch buffer; only its
    // mappings go, so that the pages it touched are counted once more, not at every address.
    madvise(m_pixels, first, MADV_DONTNEED);
    madvise(m_pixels + end, m_span - end, MADV_DONTNEED);
    for (int y = m_top; y < m_top + m_height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_pixels + qsizetype(y) * m_rowBytes);
        std::fill(row, row + m_page.width(), qRgb(255, 255, 255));
    }
    return m_sheet;
}

QImage BandWindow::band() const
{
    if (m_height <= 0)
        return QImage();
    const uchar* first = m_pixels + qsizetype(m_top) * m_rowBytes;
    QImage rows(first, m_page.width(), m_height, m_rowBytes, QImage::Format_RGB32);
    rows.setDotsPerMeterX(m_sheet.dotsPerMeterX());
    rows.setDotsPerMeterY(m_sheet.dotsPerMeterY());
    return rows;
}
