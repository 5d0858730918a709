// The view's repaint at each zoom: the whole view (800 x 600 logical pixels at a device
// pixel ratio of 1) filled and drawn by the view's pass, for examples/form.txt and for a
// generated file of 100 000 lines (texts, lines and turned texts spread over an A4 page).
// Counter: milliseconds a repaint (mean), and the ratio to the same file's repaint at 100 %
// in the same run.

#include "udrawer.h"
#include "viewpass.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr QSize kView(800, 600);

std::unique_ptr<tdrawer> generated(int lineCount)
{
    auto drawer = std::make_unique<tdrawer>();
    drawer->Lines.append("LM 10");
    drawer->Lines.append("TM 10");
    for (int i = 0; static_cast<int>(drawer->Lines.size()) < lineCount; ++i) {
        drawer->Lines.append("XP " + std::to_string((i * 7) % 180));
        drawer->Lines.append("YP " + std::to_string((i * 13) % 270));
        drawer->Lines.append("LL 8");
        drawer->Lines.append("LD 4");
        drawer->Lines.append(i % 50 == 0 ? "TT turned" : "TX Line " + std::to_string(i % 1000));
    }
    return drawer;
}

std::unique_ptr<tdrawer> fileDrawer(int which)
{
    if (which == 0)
        return std::make_unique<tdrawer>(std::string(TESSAGLYPH_SOURCE_DIR) + "/examples/form.txt");
    return generated(100000);
}

std::map<int, double>& repaintAt100() // by file, milliseconds
{
    static std::map<int, double> times;
    return times;
}

void BM_ViewRepaint(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const double zoom = state.range(1) / 100.0;
    const std::unique_ptr<tdrawer> drawer = fileDrawer(which);
    QImage image(kView, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    const ViewPass pass { { 96, 96, 0, 0, DT_RASDISPLAY, 96 }, QRect(QPoint(0, 0), kView), zoom,
        Qt::lightGray, QStringLiteral("Courier New"), -13 };
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(&image);
        painter.fillRect(pass.area, Qt::lightGray);
        drawViewPass(*drawer, painter, pass);
        painter.end();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        total += took.count();
    }
    const double ms = total * 1000 / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    if (state.range(1) == 100)
        repaintAt100()[which] = ms;
    else if (repaintAt100().count(which))
        state.counters["vs100"] = ms / repaintAt100()[which];
    state.SetLabel(which == 0 ? "form.txt" : "100000 lines");
}

// 100 % first, so that the other levels can be set against it.
BENCHMARK(BM_ViewRepaint)
    ->ArgsProduct({ { 0, 1 }, { 100, 25, 50, 200, 400 } })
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
