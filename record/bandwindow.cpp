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
    , m_dotsPerMeter(dotsPerMeter)
    , m_rowBytes(qsizetype(std::max(0, page.width())) * 4)
    , m_rows(std::clamp(bandRows, 1, std::max(1, page.height())))
{
    m_bytes = size_t(m_rowBytes) * size_t(std::max(0, page.height()));
    if (m_bytes == 0)
        return;
    m_span = roundUp(m_bytes, pageBytes());
    // A band's rows lie on the pages of its bytes and on at most one page more, however
    // they fall on page boundaries.
    m_bufferBytes = std::min(m_span, roundUp(size_t(m_rowBytes) * size_t(m_rows), pageBytes()) + pageBytes());
    // The buffer with a sheet's span of scratch before it and after it: the sheet, wherever
    // its open rows put it, lies within.
    m_reserved = m_span + m_bufferBytes + m_span;
    void* pixels = mmap(nullptr, m_reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pixels == MAP_FAILED)
        throw std::bad_alloc();
    m_reservation = static_cast<unsigned char*>(pixels);
    m_buffer = m_reservation + m_span;
    m_scratch = memfd_create("band-scratch", MFD_CLOEXEC);
    if (m_scratch < 0 || ftruncate(m_scratch, off_t(m_bufferBytes)) != 0
        || mmap(m_buffer, m_bufferBytes, PROT_READ | PROT_WRITE,
               MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_POPULATE, -1, 0)
            == MAP_FAILED) {
        unmap();
        throw std::bad_alloc();
    }
    try {
        mapScratch(0, m_span);
        mapScratch(m_span + m_bufferBytes, m_span);
    } catch (...) {
        unmap();
        throw;
    }
    open(0, 0);
}

BandWindow::~BandWindow() { unmap(); }

void BandWindow::unmap()
{
    m_sheet = QImage();
    if (m_scratch >= 0)
        close(m_scratch);
    m_scratch = -1;
    if (m_reservation)
        munmap(m_reservation, m_reserved);
    m_reservation = nullptr;
}

void BandWindow::mapScratch(size_t offset, size_t bytes)
{
    const size_t tile = m_bufferBytes;
    for (size_t t = offset; t < offset + bytes; t += tile) {
        if (mmap(m_reservation + t, std::min(tile, offset + bytes - t), PROT_READ | PROT_WRITE,
                MAP_SHARED | MAP_FIXED, m_scratch, 0)
            == MAP_FAILED)
            throw std::bad_alloc();
    }
}

QImage& BandWindow::open(int top, int height)
{
    m_top = std::clamp(top, 0, std::max(0, m_page.height()));
    m_height = std::clamp(height, 0, std::min(m_rows, m_page.height() - m_top));
    if (m_bytes == 0)
        return m_sheet;
    // The sheet placed so that the pages of the open rows are the buffer's: every byte of
    // it lies where it lies on a page of the whole sheet.
    const size_t first = size_t(m_top) * size_t(m_rowBytes) / pageBytes() * pageBytes();
    unsigned char* const pixels = m_buffer - first;
    if (pixels != m_pixels || m_sheet.isNull()) {
        m_sheet = QImage(pixels, m_page.width(), m_page.height(), m_rowBytes, QImage::Format_RGB32);
        if (m_sheet.isNull())
            throw std::bad_alloc();
        m_sheet.setDotsPerMeterX(m_dotsPerMeter);
        m_sheet.setDotsPerMeterY(m_dotsPerMeter);
        m_pixels = pixels;
    }
    // What the band before wrote outside its rows stays in the scratch buffer; only its
    // mappings go, so that the pages it touched are counted once more, not at every address.
    madvise(m_reservation, m_span, MADV_DONTNEED);
    madvise(m_buffer + m_bufferBytes, m_span, MADV_DONTNEED);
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
    rows.setDotsPerMeterX(m_dotsPerMeter);
    rows.setDotsPerMeterY(m_dotsPerMeter);
    return rows;
}
