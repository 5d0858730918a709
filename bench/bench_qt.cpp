// The render pass on a QPainterSurface over a page-size image, beside a baseline in the
// same run that draws the same primitives, already parsed, straight with QPainter on the
// same image. Counters: ours and baseline in milliseconds a pass (means), their ratio, and
// the ratio of the fastest passes.
//
// Primitives: nine lines in ten and one text, spread over the page.

#include "ansi.h"
#include "qpaintersurface.h"
#include "udrawer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// The command list: ten primitives are a square and a half of 5 mm sides and a text,
// placed on a grid over the page.
void fillCommands(CommandList& lines, int primitives)
{
    static const char* const kSteps[]
        = { "LL 5", "LD 5", "LR 5", "LU 5", "LL 5", "LD 5", "LR 5", "LU 5", "LL 5" };
    for (int i = 0; i < primitives / 10; ++i) {
        lines.append("XP " + std::to_string(10 + (i * 7) % 180));
        lines.append("YP " + std::to_string(10 + (i * 13) % 270));
        for (const char* step : kSteps)
            lines.append(step);
        lines.append("TX Text " + std::to_string(i % 1000));
    }
}

struct Primitives {
    QFont font; // the surface's, so that both ways draw the same glyphs
    std::vector<QLine> lines;
    struct Text {
        QPoint at;
        QString text;
    };
    std::vector<Text> texts;
};

// Forwards to the real surface and keeps what it draws, for the baseline.
class Recorder final : public DrawingSurface {
public:
    Recorder(DrawingSurface& target, Primitives& out)
        : m_target(target)
        , m_out(out)
    {
    }
    int32_t deviceCaps(DeviceCap cap) const override { return m_target.deviceCaps(cap); }
    DevicePoint penPosition() const override { return m_target.penPosition(); }
    void moveTo(DevicePoint p) override { m_target.moveTo(p); }
    void lineTo(DevicePoint p) override
    {
        const DevicePoint from = m_target.penPosition();
        m_out.lines.emplace_back(from.x, from.y, p.x, p.y);
        m_target.lineTo(p);
    }
    void setPenWidth(int32_t width) override { m_target.setPenWidth(width); }
    int32_t textOut(DevicePoint at, std::string_view text) override
    {
        m_out.texts.push_back({ QPoint(at.x, at.y), fromAnsi(text) });
        return m_target.textOut(at, text);
    }
    int32_t setFontSize(int32_t points) override { return m_target.setFontSize(points); }
    void textOutRotated(DevicePoint at, std::string_view text, int32_t e) override
    {
        m_target.textOutRotated(at, text, e);
    }
    void setBrushColor(Rgb color) override { m_target.setBrushColor(color); }
    DeviceRect clipBox() const override { return m_target.clipBox(); }
    void fillRect(const DeviceRect& r) override { m_target.fillRect(r); }
    void newSheet() override { m_target.newSheet(); }

private:
    DrawingSurface& m_target;
    Primitives& m_out;
};

class Page {
public:
    explicit Page(int dpi)
        : m_dpi(dpi)
        , m_image(QPageSize(QPageSize::A4).sizePixels(dpi), QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
    }

    // One render pass of the drawer on a fresh surface, as each repaint makes one.
    void drawOurs(tdrawer& drawer, Primitives* record = nullptr)
    {
        QPainter painter(&m_image);
        SurfaceDevice device;
        device.dpiX = device.dpiY = device.fontDpi = m_dpi;
        QPainterSurface surface(painter, device, m_image.rect(), Qt::white);
        surface.setStartFont("Courier New", fontHeightForPoints(10, m_dpi));
        if (record) {
            Recorder recorder(surface, *record);
            drawer.Draw(recorder);
            record->font = surface.font();
        } else {
            drawer.Draw(surface);
        }
    }

    // The same page with QPainter alone: clear, then the lines and texts as recorded.
    void drawBaseline(const Primitives& p)
    {
        QPainter painter(&m_image);
        painter.fillRect(m_image.rect(), Qt::white);
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setFont(p.font);
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::white);
        const int ascent = painter.fontMetrics().ascent();
        size_t text = 0;
        for (size_t i = 0; i < p.lines.size(); ++i) {
            painter.drawLine(p.lines[i]);
            if (i % 9 == 8 && text < p.texts.size()) { // the text that follows nine lines
                const auto& t = p.texts[text++];
                painter.drawText(t.at.x(), t.at.y() + ascent, t.text);
            }
        }
    }

private:
    int m_dpi;
    QImage m_image;
};

template <typename F> double millisecondsOf(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration draws the page both ways; the reported time is ours.
void BM_PassVersusQPainter(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0));
    const int primitives = static_cast<int>(state.range(1));
    tdrawer drawer;
    fillCommands(drawer.Lines, primitives);
    Page page(dpi);
    Primitives recorded;
    page.drawOurs(drawer, &recorded);

    double ours = 0;
    double baseline = 0;
    double oursBest = 1e300;
    double baselineBest = 1e300;
    bool oursFirst = true; // alternated, so that neither way always meets a cold cache
    for (auto _ : state) {
        double o = 0;
        double b = 0;
        if (!oursFirst)
            b = millisecondsOf([&] { page.drawBaseline(recorded); });
        o = millisecondsOf([&] { page.drawOurs(drawer); });
        if (oursFirst)
            b = millisecondsOf([&] { page.drawBaseline(recorded); });
        oursFirst = !oursFirst;
        ours += o;
        baseline += b;
        oursBest = std::min(oursBest, o);
        baselineBest = std::min(baselineBest, b);
        state.SetIterationTime(o / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["baseline_ms"] = baseline / n;
    state.counters["ratio"] = ours / baseline;
    // On a shared machine the fastest pass of each way is the steadier comparison.
    state.counters["best_ratio"] = oursBest / baselineBest;
    state.counters["lines"] = static_cast<double>(recorded.lines.size());
    state.counters["texts"] = static_cast<double>(recorded.texts.size());
}

BENCHMARK(BM_PassVersusQPainter)
    ->ArgNames({ "dpi", "primitives" })
    ->ArgsProduct({ { 96, 600 }, { 10000, 100000, 1000000 } })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
