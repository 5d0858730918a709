// A command file of 200 MB in short lines: the time to load it, beside the floor of
// splitting it with memchr; to render it once and to render it scrolled, on a surface that
// draws nothing, on the Qt surface, and as a repaint of the view; and the peak memory of
// the load against its bound, the stored text plus 48 bytes a line.

#include "nullsurface.h"
#include "paintbox.h"
#include "panel.h"
#include "qpaintersurface.h"
#include "udrawer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kFileSize = size_t { 200 } * 1000 * 1000;
constexpr double kBoundBytesPerLine = 48;
constexpr double kMB = 1e6;

// Line i of a grid drawing: positions walk over an A4 page, short strokes and labels
// between them; 4 to 8 bytes a line with the CR LF.
std::string gridLine(size_t i)
{
    switch (i % 8) {
    case 0:
        return "XP " + std::to_string(i / 8 % 190);
    case 1:
        return "YP " + std::to_string(i / 64 % 270);
    case 2:
        return "LL 5";
    case 3:
        return "LD 5";
    case 4:
        return "TX ab";
    case 5:
        return "LR 5";
    case 6:
        return "LU 5";
    default:
        return "SP";
    }
}

// The file, written in pieces on first use (never held in memory) and removed at exit.
struct BigFile {
    BigFile()
    {
        char name[] = "/tmp/bench-bigfile-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0)
            throw std::runtime_error("cannot create the big file");
        ::close(fd);
        path = name;
        std::ofstream out(path, std::ios::binary);
        std::string piece;
        for (size_t i = 0; size < kFileSize; ++i) {
            piece += gridLine(i) + "\r\n";
            if (piece.size() >= (1 << 20) || size + piece.size() >= kFileSize) {
                out << piece;
                size += piece.size();
                piece.clear();
            }
        }
        if (!out)
            throw std::runtime_error("cannot write the big file");
    }
    BigFile(const BigFile&) = delete;
    BigFile& operator=(const BigFile&) = delete;
    ~BigFile() { std::remove(path.c_str()); }

    std::string path;
    size_t size = 0;
};

const BigFile& bigFile()
{
    static const BigFile file;
    return file;
}

// A value of /proc/self/status in bytes ("VmRSS", "VmHWM").
size_t statusBytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key + ":") {
            size_t kb = 0;
            status >> kb;
            return kb * 1024;
        }
    }
    return 0;
}

// Starts the peak resident size (VmHWM) afresh from the current one.
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

size_t storedTextBytes(const CommandList& lines)
{
    size_t total = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        total += lines[i].size();
    return total;
}

void LoadBigFile(benchmark::State& state)
{
    const BigFile& file = bigFile();
    size_t peakGrowth = 0, lines = 0, text = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = statusBytes("VmRSS");
        resetPeakResident();
        state.ResumeTiming();
        auto drawer = std::make_unique<tdrawer>(file.path);
        state.PauseTiming();
        peakGrowth = std::max(peakGrowth, statusBytes("VmHWM") - before);
        lines = drawer->Lines.size();
        text = storedTextBytes(drawer->Lines);
        drawer.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size));
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["text_MB"] = static_cast<double>(text) / kMB;
    state.counters["peak_MB"] = static_cast<double>(peakGrowth) / kMB;
    state.counters["bound_MB"]
        = (static_cast<double>(text) + kBoundBytesPerLine * static_cast<double>(lines)) / kMB;
    state.counters["over_text_per_line"]
        = (static_cast<double>(peakGrowth) - static_cast<double>(text)) / lines;
}

// The floor for the reader: the file read in the same pieces into one buffer and split at
// its CRs with memchr into a vector of views, both reserved up front as the reader does.
void SplitBigFileWithMemchr(benchmark::State& state)
{
    const BigFile& file = bigFile();
    size_t count = 0;
    for (auto _ : state) {
        std::string text;
        text.reserve(file.size);
        std::vector<std::string_view> lines;
        lines.reserve(file.size / 3 + 1);
        std::ifstream in(file.path, std::ios::binary);
        std::string piece(256 * 1024, '\0');
        while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0)
            text.append(piece.data(), static_cast<size_t>(in.gcount()));
        const char* p = text.data();
        const char* const end = p + text.size();
        while (p < end) {
            const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
            const char* stop = cr ? cr : end;
            lines.emplace_back(p, static_cast<size_t>(stop - p));
            p = stop + 1;
            if (p < end && *p == '\n')
                ++p;
        }
        count = lines.size();
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size));
    state.counters["lines"] = static_cast<double>(count);
}

// The file loaded once for the passes below.
tdrawer& loadedDrawer()
{
    static tdrawer drawer(bigFile().path);
    return drawer;
}

void setPerLine(benchmark::State& state)
{
    state.counters["time_per_line"] = benchmark::Counter(static_cast<double>(loadedDrawer().Lines.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Scrolled: halfway down and across what the first pass reached, as the scroll bars at 50.
void scrollHalfway(tdrawer& drawer, DrawingSurface& surface, bool scrolled)
{
    drawer.ScrollX = drawer.ScrollY = 0;
    if (scrolled && drawer.Extent == 0)
        drawer.Draw(surface);
    if (scrolled)
        drawer.ScrollX = drawer.ScrollY = drawer.Extent / 2;
}

void RenderBigFile(benchmark::State& state)
{
    tdrawer& drawer = loadedDrawer();
    NullSurface surface;
    scrollHalfway(drawer, surface, state.range(0) != 0);
    for (auto _ : state)
        drawer.Draw(surface);
    setPerLine(state);
}

// The view of the main window, 800 x 600 at 96 dpi.
void RenderBigFileQt(benchmark::State& state)
{
    tdrawer& drawer = loadedDrawer();
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterSurface surface(painter, SurfaceDevice {}, image.rect(), QColor(Qt::lightGray));
    surface.setStartFont(QStringLiteral("Courier New"), -13);
    scrollHalfway(drawer, surface, state.range(0) != 0);
    for (auto _ : state)
        drawer.Draw(surface);
    setPerLine(state);
}

// The view as the main window has it: a paint box on a panel, 800 x 600 at the screen's
// resolution, whose paint runs the pass on the Qt surface as the window's does; a
// repaint is the whole paint event, the copy to the window included.
void RepaintBigFileInView(benchmark::State& state)
{
    tdrawer& drawer = loadedDrawer();
    Panel panel(nullptr);
    panel.resize(802, 602);
    auto* box = new PaintBox(&panel);
    box->setGeometry(1, 1, 800, 600);
    int paints = 0;
    box->onPaint = [&] {
        ++paints;
        const SurfaceDevice screen { box->logicalDpiX(), box->logicalDpiY(), 0, 0, DT_RASDISPLAY, 96 };
        QPainterSurface surface(box->canvas(), screen, box->paintRect(), panel.color());
        surface.setStartFont(QStringLiteral("Courier New"), -13);
        drawer.Draw(surface);
    };
    NullSurface null;
    scrollHalfway(drawer, null, state.range(0) != 0);
    panel.show();
    while (paints == 0) // the first paint, once the window is shown
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    paints = 0;
    for (auto _ : state)
        box->repaint();
    if (paints != int(state.iterations()))
        state.SkipWithError("the view did not repaint");
    setPerLine(state);
}

void PeakOfTheWholeRun(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bigFile().size);
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["maxrss_MB"] = static_cast<double>(usage.ru_maxrss) * 1024 / kMB;
}

} // namespace

BENCHMARK(LoadBigFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SplitBigFileWithMemchr)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RenderBigFile)->ArgName("scrolled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RenderBigFileQt)->ArgName("scrolled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RepaintBigFileInView)
    ->ArgName("scrolled")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(PeakOfTheWholeRun)->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
