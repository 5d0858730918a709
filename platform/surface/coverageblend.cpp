/*
 * Paints black through a mask of one coverage byte per pixel, straight into an image's memory. A
 * mask is first packed row by row into runs of no, full or partial coverage, or kept byte for byte
 * when small; forRuns walks either form for both the blend and the unpacking. A blend is handed
 * out only for a device whose format, transform and clip it can handle, otherwise the caller gets
 * nullopt. Grey images go through a table that the painter itself filled, 32-bit ones through the
 * row kernel.
 */
#include "coverageblend.h"

#include "blendkernels.h"
#include "painterfacts.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// What the painter writes on a grey pixel of level g under black of coverage a, at
// g * 256 + a; and whether it leaves every level as it is where the coverage is 0.
struct GreyTable {
    std::array<uchar, 256 * 256> levels {};
    bool keepsUncovered = true;
};

// Built on first use by painting once: row g of the page holds level g and column a of the black
// image has alpha a, so a single drawImage gives all 65536 results.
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
            // The inner block ends the painter before the page's rows are read back.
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
    // If the painter alters some level even under coverage 0, uncovered pixels must go through the
    // table too, or the result would differ from the painter's.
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

// A mask of at most `plainPixels` pixels is copied whole, without row padding, and m_rows stays
// empty, which is how forRuns tells the two forms apart. A null image leaves the object empty.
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
    // Each code byte has the kind in its top two bits and the length less one in the low six, so
    // low bits of 9 mean 10 pixels. Longer runs are split, and only partial runs are followed by
    // their coverage bytes.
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
        // Uncovered pixels at the row's end get no code; a reader takes the end of the codes as
        // nothing more to paint. A blank row therefore takes no bytes.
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
    // One offset past the last row, so that row y always ends where m_rows[y + 1] begins.
    m_rows.push_back(uint32_t(codes.size()));
    m_codes.assign(codes.begin(), codes.end());
}

// Reports columns left to right - 1 of row y, in the mask's own coordinates, cut to that range.
// Uncovered runs are passed over silently, but a mask kept pixel by pixel goes to `partial` in one
// piece, zeros and 255s included.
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
        // The bytes of a partial run must be skipped even when it lies outside the range, or they
        // would be read as codes.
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
    // forRuns does not report uncovered runs, so the zeros must be there beforehand.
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

std::optional<CoverageBlend> CoverageBlend::forDevice(const PainterFacts& facts)
{
    QImage* image = facts.image();
    if (image == nullptr || !facts.deviceUntransformed() || !blendsOn(image->format())
        || !facts.deviceClipRect())
        return std::nullopt;
    return CoverageBlend(*image, *facts.deviceClipRect());
}

// Masks are placed in device pixels, so a painter with any transform, even a plain shift, is
// turned down here.
std::optional<CoverageBlend> CoverageBlend::forPainter(QPainter& painter)
{
    const PainterFacts facts = PainterFacts::of(painter);
    if (!facts.toDevice().isIdentity())
        return std::nullopt;
    return forDevice(facts);
}

// Keeps a bare pointer to the pixels, so the blend may be used only while the image lives and
// keeps its buffer.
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
    // The visible part in the mask's columns, with an exclusive end: a mask 10 wide at x = -3 on a
    // wide, unclipped image gives left 3 and right 10.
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
            [&](int from, int to, const uchar* c) {
                blendkernels::blendRow32(row + (at.x() + from), c, to - from);
            });
    }
}

// The returned image borrows this thread's buffer instead of owning its pixels: it holds good only
// until the next call on the same thread, which overwrites or moves them. Coverage 0x80 becomes
// 0x80000000, black at that alpha.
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
