// The limit of scripts/bench-peers: the benchmark page drawn straight with QPainter from
// primitives made in memory (no file is read or parsed), on the same page and written by
// the same output code as tessaglyph-render's (an 8-bit grey PNG, or a full-page PDF).
//
//   bench_limit [--dpi N] [--primitives N] [--lines-only] -o PAGE.png|PAGE.pdf
//   bench_limit --big-glyphs [--dpi N] -o PAGE.png
//
// The resolution defaults to 96 for a PNG and 600 for a PDF. --big-glyphs draws the
// big-glyph page by copying glyph images and prints how many it drew.

#include "limitglyphs.h"
#include "limitpage.h"
#include "outputs.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct LimitOptions {
    std::string output;
    int dpi = 0;
    long primitives = 1000000;
    bool linesOnly = false;
    bool bigGlyphs = false;
};

bool isPdf(const std::string& path) { return path.size() > 4 && path.ends_with(".pdf"); }

int usage()
{
    std::fputs("usage: bench_limit [--dpi N] [--primitives N] [--lines-only] -o PAGE.png|PAGE.pdf\n"
               "       bench_limit --big-glyphs [--dpi N] -o PAGE.png\n",
        stderr);
    return 2;
}

bool parse(int argc, char** argv, LimitOptions& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "-o" && hasValue)
            o.output = argv[++i];
        else if (arg == "--dpi" && hasValue)
            o.dpi = std::atoi(argv[++i]);
        else if (arg == "--primitives" && hasValue)
            o.primitives = std::atol(argv[++i]);
        else if (arg == "--lines-only")
            o.linesOnly = true;
        else if (arg == "--big-glyphs")
            o.bigGlyphs = true;
        else
            return false;
    }
    if (o.dpi == 0)
        o.dpi = isPdf(o.output) ? 600 : 96;
    return !o.output.empty() && o.dpi > 0 && o.dpi <= kMaxDpi && o.primitives >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    LimitOptions o;
    if (!parse(argc, argv, o))
        return usage();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RenderOptions output;
    output.output = o.output;
    output.format = isPdf(o.output) ? OutputFormat::Pdf : OutputFormat::Png;
    output.dpi = o.dpi;
    output.wholePage = true; // painted straight on the page, as the limit is
    try {
        const auto target = openOutput(output);
        QPainter& painter = *target->painter();
        if (o.bigGlyphs) {
            const long drawn = drawGlyphBlits(painter, painter.viewport(), o.dpi);
            std::printf("glyph images drawn: %ld\n", drawn);
        } else {
            drawLimitPage(painter, makeLimitPrimitives(o.primitives, o.linesOnly, o.dpi), o.dpi);
        }
        target->finish();
    } catch (const OutputError& e) {
        std::fprintf(stderr, "bench_limit: %s: %s\n", o.output.c_str(), e.what());
        return 1;
    }
    return 0;
}
