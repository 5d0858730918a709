#include "ink.h"

namespace {

bool isInk(QRgb pixel) { return qGray(pixel) < 128; }

template <typename Pred> QRect boundsWhere(const QImage& image, Pred marked)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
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
