// Reloading automatically: the time from a rewrite of the command file to the new drawing
// in the view, for the sample form and for a file of 10^5 lines. The time includes the
// quiet time that tells the writes have stopped (FileWatcher::kQuietTime, 250 ms); the
// counter "after_quiet_ms" is the time beyond it: the file's reading, the new drawer's first
// pass and the view's repaint.

#include "Unit1.h"
#include "errorbox.h"
#include "filewatcher.h"
#include "linesasread.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string sampleForm()
{
    std::ifstream in(TESSAGLYPH_SOURCE_DIR "/examples/form.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Nine lines in ten and one text, spread over an A4 page.
std::string manyLines(int lines)
{
    static const char* const kSteps[] = { "LL 5", "LD 5", "LR 5", "LU 5", "LL 5", "LD 5", "LR 5", "LU 5" };
    std::ostringstream out;
    for (int i = 0; i < lines / 10; ++i) {
        out << "XP " << 10 + (i * 7) % 180 << "\r\nYP " << 10 + (i * 13) % 270 << "\r\n";
        for (const char* step : kSteps)
            out << step << "\r\n";
        out << "TX Text " << i % 1000 << "\r\n";
    }
    return out.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void BM_RewriteToNewDrawing(benchmark::State& state, const std::string& content)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("commands.txt").toStdString();
    writeFile(path, content);
    Application application(CommandLine({ "tessaglyph", path }));
    TForm1 form(application);
    std::string error;
    setErrorBoxShower([&error](const QString&, const QString& text) { error = text.toStdString(); });
    form.show();
    QCoreApplication::processEvents();
    form.reloadAutomaticallyAction->setChecked(true);
    double afterQuiet = 0;
    int round = 0;
    for (auto _ : state) {
        const tdrawer* before = Drawer.get();
        writeFile(path, content + "# round " + std::to_string(++round) + "\r\n");
        const auto written = Clock::now();
        while (Drawer.get() == before && Clock::now() - written < std::chrono::seconds(10))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const std::chrono::duration<double> took = Clock::now() - written;
        if (Drawer.get() == before) {
            state.SkipWithError("no reload within 10 s");
            break;
        }
        state.SetIterationTime(took.count());
        afterQuiet += took.count() - std::chrono::duration<double>(FileWatcher::kQuietTime).count();
    }
    state.counters["after_quiet_ms"] = benchmark::Counter(1000 * afterQuiet / double(state.iterations()));
    setErrorBoxShower({});
    if (!error.empty())
        state.SkipWithError(error.c_str());
}
BENCHMARK_CAPTURE(BM_RewriteToNewDrawing, form, sampleForm())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_RewriteToNewDrawing, lines_100000, manyLines(100000))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// What opening the editor on the lines as read adds: their summary, which later tells an
// edit that changed them. Per entry of a list of short lines.
void BM_LinesAsReadTake(benchmark::State& state)
{
    CommandList lines;
    for (int64_t i = 0; i < state.range(0); ++i)
        lines.append(i % 10 == 9 ? "TX Text 123" : "LL 5");
    for (auto _ : state) {
        LinesAsRead read;
        read.take(lines);
        read.beforeEdit(lines);
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LinesAsReadTake)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
