/*
 * Allocates a page's pixels in whole 2 MiB blocks and wraps them in a white QImage, which frees
 * them when its last copy goes.
 */
#include "pageimage.h"

#include <sys/mman.h>

#include <cstdlib>
#include <limits>

namespace {

constexpr size_t kHugePage = size_t { 2 } << 20;

} // namespace

QImage pageImage(int width, int height)
{
    if (width <= 0 || height <= 0 || size_t(width) > std::numeric_limits<size_t>::max() / 4 / size_t(height))
        return {};
    const size_t bytesPerLine = size_t(width) * 4;
    // Rounded up because aligned_alloc takes multiples of the alignment: 1000 by 1000 pixels,
    // 4,000,000 bytes, become 4,194,304.
    const size_t bytes = (bytesPerLine * size_t(height) + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, bytes);
    if (memory == nullptr)
        return {};
    ::madvise(memory, bytes, MADV_HUGEPAGE); // a hint: without huge pages the page works the same
    QImage image(
        static_cast<uchar*>(memory), width, height, qsizetype(bytesPerLine), QImage::Format_RGB32,
        [](void* m) { std::free(m); }, memory);
    image.fill(Qt::white);
    return image;
}
