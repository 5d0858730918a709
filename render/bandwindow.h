#pragma once
// A whole sheet's pixels as address space, of which only what a band's drawing writes is
// memory, and only until the next band. A band is drawn on the sheet's own image, through
// the very transform the whole sheet is drawn with, the painter clipped to the band's rows:
// everything the surface places by arithmetic of its own lands where it lands on the whole
// sheet, to the last bit, where on an image of the band alone, moved up by the band's top,
// a turned glyph's place could round otherwise. The one drawing that leaves the band's
// rows is the background of a turned text's cell, which is filled as on the whole sheet
// (see DrawingSettings::wholePageClip).

#include <QImage>
#include <QSize>

#include <cstddef>

class BandWindow {
public:
    // Address space for a sheet of `page` pixels at `dotsPerMeter`. Throws std::bad_alloc.
    BandWindow(QSize page, int dotsPerMeter);
    ~BandWindow();
    BandWindow(const BandWindow&) = delete;
    BandWindow& operator=(const BandWindow&) = delete;

    // The sheet's image with the rows from `top`, `height` of them, white; whatever the band
    // opened before wrote is given back.
    QImage& open(int top, int height);
    // The open rows, as an image that shares their pixels until the next open.
    QImage band() const;

private:
    void release();

    QSize m_page;
    unsigned char* m_pixels = nullptr;
    size_t m_bytes = 0;
    qsizetype m_rowBytes = 0;
    QImage m_sheet;
    int m_top = 0;
    int m_height = 0;
};
