#pragma once
// Images for what the drawing threads keep of bands, used again once their rows are written:
// a band's image is not memory asked of the system and faulted in again for every band.

#include <QImage>

#include <mutex>
#include <vector>

class SpareImages {
public:
    // An image of `size` and `format` no one else holds, of those given back or a new one.
    // Throws std::bad_alloc.
    QImage take(QSize size, QImage::Format format);
    // Keeps `image` for a later take, up to a few.
    void giveBack(const QImage& image);

private:
    // More than the bands the drawing threads hold at once.
    static constexpr size_t kMostKept = 16;

    std::mutex m_mutex;
    std::vector<QImage> m_images;
};
