#include "limitpage.h"

#include "benchpage.h"

#include <QPainter>
#include <QPen>

namespace {

// Millimetres to device units as the pass converts them: truncated toward zero.
int units(int mm, int dpi) { return int(int64_t { mm } * 10 * dpi / 254); }

// The pass's pen is 2 units wide; see the trace of tessaglyph-render.
constexpr int kPenWidth = 2;

// A line toward smaller coordinates is drawn one unit further along them, so that its
// first pixel is drawn and its last is not, as in the pass.
QLine passLine(QPoint from, QPoint to)
{
    const QPoint shift(to.x() < from.x() ? 1 : 0, to.y() < from.y() ? 1 : 0);
    return QLine(from + shift, to + shift);
}

} // namespace

int pixelsForPoints(int points, int dpi) { return int((int64_t { points } * dpi * 2 + 72) / 144); }

QFont limitFont(int pixelSize)
{
    QFont font(benchpage::kFace);
    font.setPixelSize(pixelSize);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

LimitPrimitives makeLimitPrimitives(long primitives, bool linesOnly, int dpi)
{
    LimitPrimitives page;
    const long groups = benchpage::groupCount(primitives);
    page.lines.reserve(size_t(groups) * benchpage::kSteps.size());
    if (!linesOnly)
        page.labels.reserve(size_t(groups));
    const int side = units(benchpage::kSideMm, dpi);
    for (long i = 0; i < groups; ++i) {
        const benchpage::Group g = benchpage::group(i);
        QPoint pen(units(g.xMm, dpi), units(g.yMm, dpi));
        for (const benchpage::Step s : benchpage::kSteps) {
            const QPoint to = pen
                + QPoint(benchpage::stepXMm(s) / benchpage::kSideMm * side,
                    benchpage::stepYMm(s) / benchpage::kSideMm * side);
            page.lines.push_back(passLine(pen, to));
            pen = to;
        }
        if (!linesOnly)
            page.labels.push_back({ pen, QString::fromStdString(g.label) });
    }
    return page;
}

void drawLimitPage(QPainter& painter, const LimitPrimitives& page, int dpi)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, kPenWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setFont(limitFont(pixelsForPoints(benchpage::kLabelPoints, dpi)));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    const int ascent = painter.fontMetrics().ascent();
    const size_t perGroup = benchpage::kSteps.size();
    for (size_t line = 0; line < page.lines.size(); ++line) {
        painter.drawLine(page.lines[line]);
        const size_t group = line / perGroup;
        if (line % perGroup == perGroup - 1 && group < page.labels.size()) {
            const LimitPrimitives::Label& label = page.labels[group];
            painter.drawText(label.at + QPoint(0, ascent), label.text);
        }
    }
}
