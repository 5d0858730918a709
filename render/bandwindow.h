#pragma once
// A whole sheet's pixels as address space, of which only the rows of the band being drawn
// are memory. A band is drawn on the sheet's own image, through the very transform the
// whole sheet is drawn with, the painter clipped to the band's rows: everything the surface
// places by arithmetic of its own lands where it lands on the whole sheet, to the last bit,
// where on an image of the band alone, moved up by the band's top, a turned glyph's place
// could round otherwise. The one drawing that leaves the band's rows is the background of a
// turned text's cell, clipped so that its edges fall as on the whole sheet, which may paint
// a pixel in two of the sheet's corners (see TextPainter::fillTurnedCellAsPage); what it
// writes outside them is never read.
//
// The band's memory is one buffer, kept for the window's life and mapped over the pages of
// whichever rows are open: a band costs no page faults and no zeroed pages, however many
// bands and sheets the window draws. The buffer's mapping is moved from rows to rows whole,
// its page table entries with it (mremap), not dropped and faulted in again: a band's open
// costs the kernel a few calls, not work for each of its pages. The rest of the sheet is a
// scratch buffer of the same size mapped again and again, so that those corner pixels,
// wherever they lie, are written to memory that is already there and is no more than one
// band's; its mappings' pages are dropped at each open.

#include <QImage>
#include <QSize>

#include <cstddef>

class BandWindow {
public:
    // Address space for a sheet of `page` pixels at `dotsPerMeter`, drawn in bands of at most
    // `bandRows` rows. Throws std::bad_alloc.
    BandWindow(QSize page, int dotsPerMeter, int bandRows);
    ~BandWindow();
    BandWindow(const BandWindow&) = delete;
    BandWindow& operator=(const BandWindow&) = delete;

    // The sheet's image with the rows from `top`, `height` of them, white; whatever the band
    // opened before wrote is given back. Throws std::bad_alloc.
    QImage& open(int top, int height);
    // The open rows, as an image that shares their pixels until the next open.
    QImage band() const;

private:
    // Maps `fd` at `offset` of the sheet, `bytes` of it; throws std::bad_alloc.
    void map(int fd, size_t offset, size_t bytes, bool populate);
    // The scratch buffer over the pages from `offset`, `bytes` of them, in tiles of its size.
    void mapScratch(size_t offset, size_t bytes);
    // Moves the buffer's mapping to the pages from `offset`; throws std::bad_alloc.
    void moveBuffer(size_t offset);
    void unmap();

    QSize m_page;
    unsigned char* m_pixels = nullptr;
    size_t m_bytes = 0;
    qsizetype m_rowBytes = 0;
    int m_rows = 0; // the most a band has
    int m_buffer = -1; // the band's memory, a file in memory
    int m_scratch = -1; // the rest of the sheet's, in tiles of m_bufferBytes
    size_t m_bufferBytes = 0;
    size_t m_span = 0; // the sheet's bytes in whole pages
    size_t m_parked = 0; // where the buffer waits past the sheet, when it must
    size_t m_reserved = 0; // the address space, the sheet's and past it
    size_t m_mapped = 0; // where the buffer is mapped
    QImage m_sheet;
    int m_top = 0;
    int m_height = 0;
};
