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
    // A band's rows lie on the pages of its bytes and on at most one page more, however
    // they fall on page boundaries.
    m_bufferBytes = std::min(m_span, roundUp(size_t(m_rowBytes) * size_t(m_rows), pageBytes()) + pageBytes());
    // Past the sheet: room for the buffer mapped at the last band's first page, and a
    // place to park it where it moves to pages it already covers.
    m_parked = m_span + m_bufferBytes;
    m_reserved = m_parked + m_bufferBytes;
    void* pixels = mmap(nullptr, m_reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (pixels == MAP_FAILED)
        throw std::bad_alloc();
    m_pixels = static_cast<unsigned char*>(pixels);
    m_buffer = memfd_create("band", MFD_CLOEXEC);
    m_scratch = memfd_create("band-scratch", MFD_CLOEXEC);
    if (m_buffer < 0 || m_scratch < 0 || ftruncate(m_buffer, off_t(m_bufferBytes)) != 0
        || ftruncate(m_scratch, off_t(m_bufferBytes)) != 0) {
        unmap();
        throw std::bad_alloc();
    }
    m_sheet = QImage(m_pixels, page.width(), page.height(), m_rowBytes, QImage::Format_RGB32);
    try {
        mapScratch(0, m_parked);
        map(m_buffer, m_parked, m_bufferBytes, true);
    } catch (...) {
        unmap();
        throw;
    }
    m_mapped = m_parked;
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
        munmap(m_pixels, m_reserved);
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
    for (size_t t = offset; t < offset + bytes; t += tile)
        map(m_scratch, t, std::min(tile, offset + bytes - t), false);
}

// Moves the buffer's mapping, its pages and their page table entries as they are, to
// `offset`, and puts scratch where it was. No address of the window is ever unmapped, not
// even for a moment: another thread's mmap could be given it. So the buffer is moved
// keeping its old mapping (MREMAP_DONTUNMAP), which scratch then replaces; only a kernel
// without that maps the buffer at `offset` anew, its pages faulted in there.
void BandWindow::moveBuffer(size_t offset)
{
    const size_t from = m_mapped;
    if (from == offset)
        return;
    if (offset < from + m_bufferBytes && from < offset + m_bufferBytes) { // a move must not overlap
        moveBuffer(m_parked);
        moveBuffer(offset);
        return;
    }
    if (mremap(m_pixels + from, m_bufferBytes, m_bufferBytes,
            MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP, m_pixels + offset)
        == MAP_FAILED)
        map(m_buffer, offset, m_bufferBytes, true);
    m_mapped = offset;
    mapScratch(from, m_bufferBytes);
}

QImage& BandWindow::open(int top, int height)
{
    m_top = std::clamp(top, 0, std::max(0, m_page.height()));
    m_height = std::clamp(height, 0, std::min(m_rows, m_page.height() - m_top));
    if (m_bytes == 0)
        return m_sheet;
    const size_t first = size_t(m_top) * size_t(m_rowBytes) / pageBytes() * pageBytes();
    moveBuffer(first);
    // What the band before wrote outside its rows stays in the scratch buffer; only its
    // mappings go, so that the pages it touched are counted once more, not at every address.
    madvise(m_pixels, first, MADV_DONTNEED);
    madvise(m_pixels + first + m_bufferBytes, m_reserved - first - m_bufferBytes, MADV_DONTNEED);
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
