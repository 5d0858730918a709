#include "bandwindow.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

BandWindow::BandWindow(QSize page, int dotsPerMeter)
    : m_page(page)
    , m_rowBytes(qsizetype(std::max(0, page.width())) * 4)
{
    m_bytes = size_t(m_rowBytes) * size_t(std::max(0, page.height()));
    if (m_bytes == 0)
        return;
    // Reserved, not committed: a page of it is memory only once written.
    void* pixels
        = mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pixels == MAP_FAILED)
        throw std::bad_alloc();
    m_pixels = static_cast<unsigned char*>(pixels);
    m_sheet = QImage(m_pixels, page.width(), page.height(), m_rowBytes, QImage::Format_RGB32);
    if (m_sheet.isNull())
        throw std::bad_alloc();
    m_sheet.setDotsPerMeterX(dotsPerMeter);
    m_sheet.setDotsPerMeterY(dotsPerMeter);
}

BandWindow::~BandWindow()
{
    m_sheet = QImage();
    if (m_pixels)
        munmap(m_pixels, m_bytes);
}

// The memory of every row the band's drawing wrote goes back to the system; the address
// space stays.
void BandWindow::release()
{
    if (m_height <= 0)
        return;
    madvise(m_pixels, m_bytes, MADV_DONTNEED);
    m_height = 0;
}

QImage& BandWindow::open(int top, int height)
{
    release();
    m_top = std::clamp(top, 0, std::max(0, m_page.height()));
    m_height = std::clamp(height, 0, m_page.height() - m_top);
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
