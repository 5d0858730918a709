/*
 * Keeps a locked list of used images and hands out a matching one before making a new one.
 */
#include "spareimages.h"

#include <new>

QImage SpareImages::take(QSize size, QImage::Format format)
{
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_images.begin(); it != m_images.end(); ++it) {
            // An image whose pixels are still shared may be in use elsewhere, so it is passed
            // over.
            if (it->size() == size && it->format() == format && it->isDetached()) {
                QImage image = std::move(*it);
                m_images.erase(it);
                return image;
            }
        }
    }
    // A new image's pixels are not initialised.
    QImage image(size, format);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

void SpareImages::giveBack(const QImage& image)
{
    std::lock_guard lock(m_mutex);
    if (!image.isNull() && m_images.size() < kMostKept)
        m_images.push_back(image);
}
