// Glyph coverage, kept as runs or as it is, blended straight into a page against the painter's drawing of the
// same black as a premultiplied image: a page of any size, format and pixels, a coverage image of any size
// and values at any place, under no clip, a rectangle (set straight or through a scale), or a region of two
// rectangles, and now and then an opacity or a composition of the painter's own. Where CoverageBlend takes
// the painter, the two pages must be the same to the bit; where it does not, the painter's drawing of
// coverageAsBlack must be.

#include "coverageblend.h"
#include "fuzzqtapp.h"
#include "fuzzsupport.h"

#include <QPainter>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// The input read a byte at a time; 0 once it is used up.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }
    int in(int lo, int hi) { return lo + next() % (hi - lo + 1); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Coverage with the values that matter most often: none, full, and everything between.
uint8_t coverageByte(Bytes& in)
{
    const uint8_t b = in.next();
    switch (b % 4) {
    case 0:
        return 0;
    case 1:
        return 255;
    default:
        return in.next();
    }
}

constexpr QImage::Format kFormats[] = { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
    QImage::Format_Grayscale8, QImage::Format_ARGB32, QImage::Format_RGB888 };

void fillPage(QImage& page, Bytes& in)
{
    const int mode = in.in(0, 2);
    for (int y = 0; y < page.height(); ++y) {
        uchar* row = page.scanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            const uint8_t v = mode == 0 ? 255 : mode == 1 ? uint8_t(x * 7 + y * 13) : in.next();
            if (page.depth() == 32) {
                const uint8_t a = page.format() == QImage::Format_RGB32 ? 255 : in.next();
                // Premultiplied channels lie within the alpha.
                const auto channel
                    = [&](uint8_t c) { return page.format() == QImage::Format_ARGB32 ? c : c % (a + 1); };
                reinterpret_cast<QRgb*>(row)[x]
                    = qRgba(channel(v), channel(uint8_t(v * 3)), channel(in.next()), a);
            } else {
                for (int b = 0; b < page.depth() / 8; ++b)
                    row[x * (page.depth() / 8) + b] = uint8_t(v + b * 40);
            }
        }
    }
}

// Sets the clip the input asks for on `painter`, leaving it without a transform.
void clip(QPainter& painter, Bytes& in, QSize page)
{
    const auto rect = [&] {
        return QRect(in.in(-8, page.width()), in.in(-8, page.height()), in.in(0, page.width() + 8),
            in.in(0, page.height() + 8));
    };
    switch (in.in(0, 3)) {
    case 0:
        break;
    case 1:
        painter.setClipRect(rect());
        break;
    case 2: { // a rectangle through a scale, as a zoom sets it
        const double scale = in.in(1, 16) / 4.0;
        painter.translate(in.in(-4, 4), in.in(-4, 4));
        painter.scale(scale, scale);
        painter.setClipRect(rect());
        painter.resetTransform();
        break;
    }
    default:
        painter.setClipRegion(QRegion(rect()) + QRegion(rect()));
        break;
    }
    if (in.next() % 16 == 0)
        painter.setOpacity(0.5);
    if (in.next() % 16 == 0)
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
}

// Every byte of every pixel, the unused alpha of RGB32 included.
bool sameBits(const QImage& a, const QImage& b)
{
    const size_t bytes = size_t(a.width()) * size_t(a.depth() / 8);
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    const QImage::Format format = kFormats[in.in(0, 4)];
    QImage page(in.in(1, 48), in.in(1, 40), format);
    fillPage(page, in);
    QImage coverage(in.in(1, 40), in.in(1, 40), QImage::Format_Alpha8);
    QImage black(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < coverage.height(); ++y) {
        for (int x = 0; x < coverage.width(); ++x) {
            const uint8_t a = coverageByte(in);
            coverage.scanLine(y)[x] = a;
            reinterpret_cast<QRgb*>(black.scanLine(y))[x] = uint32_t(a) << 24;
        }
    }
    const QPoint at(in.in(-40, 48), in.in(-40, 40));
    // Kept as runs or as it is, as the input says.
    const CoverageRuns runs(coverage, in.next() % 2 == 0 ? 0 : CoverageRuns::kPlainPixels);
    const Bytes clipIn = in; // each page reads its clip from here on

    QImage drawn = page.copy();
    {
        QPainter painter(&drawn);
        Bytes c = clipIn;
        clip(painter, c, page.size());
        painter.drawImage(at, black);
    }
    QImage blended = page.copy();
    {
        QPainter painter(&blended);
        Bytes c = clipIn;
        clip(painter, c, page.size());
        if (const std::optional<CoverageBlend> pixels = CoverageBlend::forPainter(painter)) {
            FUZZ_CHECK(CoverageBlend::blendsOn(format));
            pixels->blend(runs, at);
        } else {
            painter.drawImage(at, coverageAsBlack(coverage));
        }
    }
    FUZZ_CHECK(sameBits(blended, drawn));
    FUZZ_CHECK(runs.toImage() == coverage);
    return 0;
}
