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
    // Reserved, not committed: a page of it is memory only once written.
    const size_t span = roundUp(m_bytes, pageBytes());
    void* pixels
        = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pixels == MAP_FAILED)
        throw std::bad_alloc();
    m_pixels = static_cast<unsigned char*>(pixels);
    // A band's rows lie on the pages of its bytes and on at most one page more, however
    // they fall on page boundaries.
    m_bufferBytes = std::min(span, roundUp(size_t(m_rowBytes) * size_t(m_rows), pageBytes()) + pageBytes());
    m_buffer = memfd_create("band", MFD_CLOEXEC);
    if (m_buffer < 0 || ftruncate(m_buffer, off_t(m_bufferBytes)) != 0) {
        unmap();
        throw std::bad_alloc();
    }
    m_sheet = QImage(m_pixels, page.width(), page.height(), m_rowBytes, QImage::Format_RGB32);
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
    if (m_buffer >= 0)
        close(m_buffer);
    m_buffer = -1;
    if (m_pixels)
        munmap(m_pixels, roundUp(m_bytes, pageBytes()));
    m_pixels = nullptr;
}

// The pages from `offset` become address space again, without memory.
void BandWindow::reserve(size_t offset, size_t bytes)
{
    if (bytes == 0)
        return;
    if (mmap(m_pixels + offset, bytes, PROT_READ | PROT_WRITE,
            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0)
        == MAP_FAILED)
        throw std::bad_alloc();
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
    const size_t span = roundUp(m_bytes, page);
    if (first != m_mapped || end - first != m_mappedBytes) {
        // What the band before wrote outside its rows goes with its mapping.
        reserve(0, span);
        m_mappedBytes = 0;
        if (end > first
            && mmap(m_pixels + first, end - first, PROT_READ | PROT_WRITE,
                   MAP_SHARED | MAP_FIXED | MAP_POPULATE, m_buffer, 0)
                == MAP_FAILED)
            throw std::bad_alloc();
        m_mapped = first;
        m_mappedBytes = end - first;
    } else {
        reserve(0, first);
        reserve(end, span - end);
    }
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
