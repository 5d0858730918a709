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
// The band's memory is one buffer, kept for the window's life, that never moves: it is the
// sheet that moves, its image placed at each open so that the pages of the open rows are
// the buffer's, each byte at the same place on its page as on the whole sheet's. A band
// costs no page faults, no zeroed pages and no change of the page tables (which the other
// cores would have to be told of), however many bands and sheets the window draws. Before
// and after the buffer lies a sheet's span of scratch, a buffer of the same size mapped
// again and again, so that those corner pixels, wherever they lie, are written to memory
// that is already there and is no more than one band's; its mappings' pages are dropped at
// each open.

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
    // The scratch buffer over the reservation's pages from `offset`, `bytes` of them, in
    // tiles of its size; throws std::bad_alloc.
    void mapScratch(size_t offset, size_t bytes);
    void unmap();

    QSize m_page;
    int m_dotsPerMeter = 0;
    qsizetype m_rowBytes = 0;
    int m_rows = 0; // the most a band has
    size_t m_bytes = 0; // the sheet's
    size_t m_span = 0; // the sheet's bytes in whole pages
    size_t m_bufferBytes = 0;
    size_t m_reserved = 0; // the address space: scratch, the buffer, scratch
    unsigned char* m_reservation = nullptr;
    unsigned char* m_buffer = nullptr; // the band's memory, in the reservation
    int m_scratch = -1; // the scratch buffer, a file in memory
    unsigned char* m_pixels = nullptr; // where the sheet is placed for the open rows
    QImage m_sheet;
    int m_top = 0;
    int m_height = 0;
};
