#include "coverageblend.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Each channel of `p` times `a` / 255, rounded as the painter rounds it.
inline uint32_t scaled(uint32_t p, uint32_t a)
{
    uint32_t rb = (p & 0xff00ffu) * a;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    uint32_t ag = ((p >> 8) & 0xff00ffu) * a;
    ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return ag | rb;
}

// Four 32-bit pixels at `p` under the four coverages of `four`, the first in its lowest
// byte. Where the coverage is 0 the pixel stays, where it is 255 the pixel becomes black:
// the general sum gives both too, so those are only short cuts.
inline void blendFour(uint32_t* p, uint32_t four)
{
    if (four == 0)
        return;
    auto* at = reinterpret_cast<__m128i*>(p);
    if (four == 0xffffffffu) {
        _mm_storeu_si128(at, _mm_set1_epi32(int(0xff000000u)));
        return;
    }
    const __m128i rbMask = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), _mm_setzero_si128());
    a = _mm_unpacklo_epi16(a, a); // each pixel's coverage in both of its 16-bit halves
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(0xff), a);
    const __m128i d = _mm_loadu_si128(at);
    __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(d, 8), rest);
    __m128i rb = _mm_mullo_epi16(_mm_and_si128(d, rbMask), rest);
    rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
    ag = _mm_andnot_si128(rbMask, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
    _mm_storeu_si128(at, _mm_add_epi32(_mm_or_si128(ag, rb), _mm_slli_epi32(a, 24)));
}

// A row of 32-bit pixels under a row of coverage: sixteen pixels without or with full
// coverage (most of a glyph's box) are passed over or set at once, the rest blended four at
// a time.
void blendRow32(uint32_t* to, const uchar* from, int n)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi8(char(0xff));
    const __m128i black = _mm_set1_epi32(int(0xff000000u));
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(c, zero)) == 0xffff)
            continue;
        auto* p = reinterpret_cast<__m128i*>(to + x);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(c, full)) == 0xffff) {
            _mm_storeu_si128(p, black);
            _mm_storeu_si128(p + 1, black);
            _mm_storeu_si128(p + 2, black);
            _mm_storeu_si128(p + 3, black);
            continue;
        }
        for (int k = 0; k < 16; k += 4) {
            uint32_t four;
            std::memcpy(&four, from + x + k, sizeof four);
            blendFour(to + x + k, four);
        }
    }
    for (; x + 4 <= n; x += 4) {
        uint32_t four;
        std::memcpy(&four, from + x, sizeof four);
        blendFour(to + x, four);
    }
    for (; x < n; ++x) {
        const uint32_t a = from[x];
        if (a != 0)
            to[x] = (a << 24) + scaled(to[x], 255 - a);
    }
}

// What the painter writes on a grey pixel of level g under black of coverage a, at
// g * 256 + a; and whether it leaves every level as it is where the coverage is 0.
struct GreyTable {
    std::array<uchar, 256 * 256> levels {};
    bool keepsUncovered = true;
};

const GreyTable& greyTable()
{
    static const GreyTable table = [] {
        GreyTable t;
        QImage page(256, 256, QImage::Format_Grayscale8);
        QImage black(256, 256, QImage::Format_ARGB32_Premultiplied);
        for (int g = 0; g < 256; ++g) {
            std::memset(page.scanLine(g), g, 256);
            auto* row = reinterpret_cast<uint32_t*>(black.scanLine(g));
            for (int a = 0; a < 256; ++a)
                row[a] = uint32_t(a) << 24;
        }
        {
            QPainter painter(&page);
            painter.drawImage(0, 0, black);
        }
        for (int g = 0; g < 256; ++g) {
            std::memcpy(t.levels.data() + g * 256, page.constScanLine(g), 256);
            t.keepsUncovered = t.keepsUncovered && t.levels[size_t(g) * 256] == g;
        }
        return t;
    }();
    return table;
}

void blendRowGrey(uchar* to, const uchar* from, int n, const GreyTable& table)
{
    for (int x = 0; x < n; ++x) {
        if (from[x] != 0 || !table.keepsUncovered)
            to[x] = table.levels[size_t(to[x]) * 256 + from[x]];
    }
}

// Whether a run of no or of full coverage starts at `x` of `row`, which ends at `end`: two
// pixels of it or more (a single one is as short among partial coverage).
bool runStarts(const uchar* row, int x, int end)
{
    return (row[x] == 0 || row[x] == 255) && x + 1 < end && row[x + 1] == row[x];
}

} // namespace

CoverageRuns::CoverageRuns(const QImage& coverage, qsizetype plainPixels)
{
    if (coverage.isNull())
        return;
    m_size = coverage.size();
    if (qsizetype(m_size.width()) * m_size.height() <= plainPixels) {
        m_codes.resize(size_t(m_size.width()) * size_t(m_size.height()));
        for (int y = 0; y < m_size.height(); ++y)
            std::memcpy(m_codes.data() + size_t(y) * size_t(m_size.width()), coverage.constScanLine(y),
                size_t(m_size.width()));
        return;
    }
    thread_local std::vector<uchar> codes;
    codes.clear();
    m_rows.reserve(size_t(m_size.height()) + 1);
    const auto run = [&](Kind kind, int n, const uchar* bytes) {
        for (; n > 0; n -= kLongestRun) {
            const int length = std::min(n, kLongestRun);
            codes.push_back(uchar(kind | (length - 1)));
            if (kind == Partial) {
                codes.insert(codes.end(), bytes, bytes + length);
                bytes += length;
            }
        }
    };
    for (int y = 0; y < m_size.height(); ++y) {
        m_rows.push_back(uint32_t(codes.size()));
        const uchar* row = coverage.constScanLine(y);
        int end = m_size.width();
        while (end > 0 && row[end - 1] == 0)
            --end;
        for (int x = 0; x < end;) {
            int n = 1;
            if (runStarts(row, x, end)) {
                while (x + n < end && row[x + n] == row[x])
                    ++n;
                run(row[x] == 0 ? None : Full, n, nullptr);
            } else {
                while (x + n < end && !runStarts(row, x + n, end))
                    ++n;
                // Whole fours of pixels, taking in those that follow: they blend four at a
                // time, and a pixel without or with full coverage blends as it should.
                n = std::min((n + 3) / 4 * 4, m_size.width() - x);
                run(Partial, n, row + x);
            }
            x += n;
        }
    }
    m_rows.push_back(uint32_t(codes.size()));
    m_codes.assign(codes.begin(), codes.end());
}

template <typename OnFull, typename OnPartial>
void CoverageRuns::forRuns(int y, int left, int right, OnFull full, OnPartial partial) const
{
    if (m_rows.empty()) { // kept pixel by pixel
        partial(left, right, m_codes.data() + size_t(y) * size_t(m_size.width()) + left);
        return;
    }
    const uchar* code = m_codes.data() + m_rows[size_t(y)];
    const uchar* end = m_codes.data() + m_rows[size_t(y) + 1];
    for (int x = 0; code < end && x < right;) {
        const int kind = *code & 0xc0;
        const int n = (*code & 0x3f) + 1;
        ++code;
        const int from = std::max(x, left);
        const int to = std::min(x + n, right);
        if (from < to && kind == Full)
            full(from, to);
        else if (from < to && kind == Partial)
            partial(from, to, code + (from - x));
        if (kind == Partial)
            code += n;
        x += n;
    }
}

QImage CoverageRuns::toImage() const
{
    if (isNull())
        return QImage();
    QImage image(m_size, QImage::Format_Alpha8);
    image.fill(0);
    for (int y = 0; y < m_size.height(); ++y) {
        uchar* row = image.scanLine(y);
        forRuns(
            y, 0, m_size.width(), [&](int from, int to) { std::memset(row + from, 255, size_t(to - from)); },
            [&](int from, int to, const uchar* coverage) {
                std::memcpy(row + from, coverage, size_t(to - from));
            });
    }
    return image;
}

bool CoverageBlend::blendsOn(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied
        || format == QImage::Format_Grayscale8;
}

std::optional<CoverageBlend> CoverageBlend::forPainter(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image || painter.paintEngine() == nullptr
        || painter.paintEngine()->type() != QPaintEngine::Raster || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || !painter.deviceTransform().isIdentity())
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    if (!blendsOn(image->format()))
        return std::nullopt;
    QRect clip = image->rect();
    if (painter.hasClipping()) {
        const QRegion region = painter.clipRegion();
        if (region.rectCount() > 1)
            return std::nullopt;
        clip &= region.boundingRect();
    }
    return CoverageBlend(*image, clip);
}

CoverageBlend::CoverageBlend(QImage& image, const QRect& clip)
    // An image being painted on is never shared, so this does not copy it.
    : m_bits(image.bits())
    , m_bytesPerLine(image.bytesPerLine())
    , m_format(image.format())
    , m_writable(clip & image.rect())
{
}

void CoverageBlend::blend(const CoverageRuns& coverage, QPoint at) const
{
    const QRect part = QRect(at, coverage.size()) & m_writable;
    if (part.isEmpty())
        return;
    const int left = part.left() - at.x();
    const int right = part.right() + 1 - at.x();
    uchar* line = m_bits + part.top() * m_bytesPerLine;
    if (m_format == QImage::Format_Grayscale8) {
        const GreyTable& table = greyTable();
        for (int y = part.top(); y <= part.bottom(); ++y, line += m_bytesPerLine) {
            coverage.forRuns(
                y - at.y(), left, right,
                [&](int from, int to) {
                    for (uchar* p = line + (at.x() + from); p != line + (at.x() + to); ++p)
                        *p = table.levels[size_t(*p) * 256 + 255];
                },
                [&](int from, int to, const uchar* c) {
                    blendRowGrey(line + (at.x() + from), c, to - from, table);
                });
        }
        return;
    }
    for (int y = part.top(); y <= part.bottom(); ++y, line += m_bytesPerLine) {
        auto* row = reinterpret_cast<uint32_t*>(line);
        coverage.forRuns(
            y - at.y(), left, right,
            [&](int from, int to) { std::fill(row + (at.x() + from), row + (at.x() + to), 0xff000000u); },
            [&](int from, int to, const uchar* c) { blendRow32(row + (at.x() + from), c, to - from); });
    }
}

QImage coverageAsBlack(const QImage& coverage)
{
    thread_local std::vector<uint32_t> pixels;
    const int width = coverage.width();
    const size_t count = size_t(width) * size_t(coverage.height());
    if (pixels.size() < count)
        pixels.resize(count);
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* from = coverage.constScanLine(y);
        uint32_t* to = pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            to[x] = uint32_t(from[x]) << 24;
    }
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), width, coverage.height(),
        qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied);
}
