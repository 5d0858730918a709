// Opening the print preview of a command file: the time until every sheet is recorded and
// shown, and the sheets' count. scripts/bench-preview runs it on a generated many-sheet
// report beside tessaglyph-render -o x.pdf, under /usr/bin/time for the peak memory.
//
//   bench_preview FILE

#include "printpreview.h"
#include "udrawer.h"

#include <QApplication>
#include <QPrintPreviewWidget>

#include <chrono>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_preview FILE\n");
        return 2;
    }
    try {
        const tdrawer drawer(argv[1]);
        const auto start = std::chrono::steady_clock::now();
        PrintPreview preview(nullptr);
        preview.showSheets(drawer, QStringLiteral("Courier New"), 8);
        QCoreApplication::processEvents();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("preview: %d sheets in %.2f s%s\n", preview.sheets()->pageCount(), took.count(),
            preview.passError().empty() ? "" : " (the pass stopped)");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
