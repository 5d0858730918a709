#pragma once
// The benchmark page (benchpage.h) written in the forms that the renderers compared read.
// Each writes the whole page to `out`; none throws, write errors show in ferror(out).

#include <cstdio>

struct PageOptions {
    long primitives = 1000000;
    bool linesOnly = false; // the groups without their labels
    int dpi = 600; // PostScript: the resolution at which the lines are as wide as the pass's
    bool plainLabels = false; // PostScript: labels without the white cell the pass gives them
};

// The command file, lines ending in CR LF.
void writeCommands(std::FILE* out, const PageOptions& o);
// The big-glyph page as a command file.
void writeBigGlyphCommands(std::FILE* out);
// One page of PostScript, in points from the bottom-left corner of an A4 sheet.
void writePostScript(std::FILE* out, const PageOptions& o);
// HP-GL in plotter units (40 to the millimetre) from the bottom-left corner of an A4 sheet.
void writeHpgl(std::FILE* out, const PageOptions& o);
