// "Print" on a command list of 10^5 primitives (nine lines in ten and one text): the time
// from the print dialog confirmed to the job handed to the print server, that is the print
// pass at the printer's resolution, Qt's PDF document and the submission. Needs a print
// server with a default queue (scripts/bench starts one when run as root).

#include "Unit1.h"
#include "errorbox.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string commandFile(const QTemporaryDir& dir, int primitives)
{
    static const char* const kSteps[]
        = { "LL 5", "LD 5", "LR 5", "LU 5", "LL 5", "LD 5", "LR 5", "LU 5", "LL 5" };
    const std::string path = dir.filePath("commands.txt").toStdString();
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < primitives / 10; ++i) {
        out << "XP " << 10 + (i * 7) % 180 << "\r\nYP " << 10 + (i * 13) % 270 << "\r\n";
        for (const char* step : kSteps)
            out << step << "\r\n";
        out << "TX Text " << i % 1000 << "\r\n";
    }
    return path;
}

void BM_PrintConfirmedToSubmitted(benchmark::State& state)
{
    QTemporaryDir dir;
    Application application(CommandLine({ "tessaglyph", commandFile(dir, int(state.range(0))) }));
    TForm1 form(application);
    std::string error;
    setErrorBoxShower([&error](const QString&, const QString& text) { error = text.toStdString(); });
    for (auto _ : state) {
        static Clock::time_point confirmed;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                confirmed = Clock::now();
                dialog->accept();
            }
        });
        timer->start(5);
        form.Button2->click();
        const auto submitted = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(submitted - confirmed).count());
    }
    setErrorBoxShower({});
    if (!error.empty())
        state.SkipWithError(error.c_str());
}
BENCHMARK(BM_PrintConfirmedToSubmitted)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
