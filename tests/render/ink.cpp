/*
 * Scans images pixel by pixel to find, count or compare their marks. The two bounding boxes share
 * one scan that differs only in its test for a marked pixel, while the ink functions share one
 * threshold of grey.
 */
#include "ink.h"

#include <cstdlib>

namespace {

bool isInk(QRgb pixel) { return qGray(pixel) < 128; }

template <typename Pred> QRect boundsWhere(const QImage& image, Pred marked)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Uniting with a null rect gives the other rect, so the first marked pixel starts the
            // box.
            if (marked(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

QRect inkBounds(const QImage& image) { return boundsWhere(image, isInk); }

QRect paintedBounds(const QImage& image, QRgb background)
{
    // The mask drops alpha, so pixels differing only there count as background.
    return boundsWhere(image, [&](QRgb p) { return (p & 0xFFFFFF) != (background & 0xFFFFFF); });
}

bool sameInk(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (isInk(a.pixel(x, y)) != isInk(b.pixel(x, y)))
                return false;
        }
    }
    return true;
}

int inkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += isInk(image.pixel(x, y));
    }
    return count;
}

// One-sided: a mark found only in `b` can go uncounted, so a full comparison needs a second call
// with the images swapped. With `levels` 10 and `reach` 1, a pixel of grey 100 is matched by any
// grey from 90 to 110 in the 3 by 3 square around its place.
int unmatchedPixels(const QImage& a, const QImage& b, int levels, int reach)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int grey = qGray(a.pixel(x, y));
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy) {
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    // The bounds test comes first, so places outside `b` are never read and simply
                    // give no match.
                    found = b.rect().contains(p) && std::abs(qGray(b.pixel(p)) - grey) <= levels;
                }
            }
            count += !found;
        }
    }
    return count;
}
