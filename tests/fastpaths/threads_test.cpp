// Pages drawn on several threads at once, each with faces of its own that no thread has
// measured yet, come out as when drawn one after another: what the surface keeps of a
// face and the glyph caches are each thread's own.

#include "fastpathpage.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(DrawingThreads, PagesDrawnSideBySideAsOneByOne)
{
    const char* const faces[] = { "Courier New", "DejaVu Sans Mono", "Liberation Mono", "Nimbus Mono PS",
        "FreeMono", "Noto Mono", "Monospace", "Cousine" };
    CommandList lines;
    for (const char* line : { "LM 2", "TM 2", "TX Side by side", "MD 5", "TS 60", "TX Ag", "TS 12", "TD 45",
             "TT turned", "LL 20", "TL Qj" })
        lines.append(line);
    const auto setupFor = [](const char* face) {
        PageSetup s;
        s.face = face;
        s.size = QSize(300, 200);
        s.clip = QRect(0, 0, 300, 200);
        return s;
    };

    std::vector<DrawnPage> together(std::size(faces));
    {
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < std::size(faces); ++i)
            threads.emplace_back(
                [&, i] { together[i] = drawPage(lines, setupFor(faces[i]), FastPaths::All); });
    }
    for (size_t i = 0; i < std::size(faces); ++i) {
        SCOPED_TRACE(faces[i]);
        const PageSetup setup = setupFor(faces[i]);
        const DrawnPage alone = drawPage(lines, setup, FastPaths::All);
        EXPECT_EQ(differenceOf(alone, together[i], setup, 0), "");
    }
}

// Qt leaves the fraction of a pixel that it last rendered a glyph at on the font file's
// face, which all sizes of the face share on a thread, and takes the outlines of the glyphs
// it fills as paths through it. A page of large text comes out as on a fresh thread however
// small text was drawn before it, with the fast paths and without.
TEST(DrawingThreads, GlyphsFilledAsPathsTheSameWhateverWasDrawnBefore)
{
    CommandList lines;
    for (const char* line : { "TX ab", "TD 30", "TT Sg", "TS 30", "TX Hello" })
        lines.append(line);
    const PageSetup setup { .printer = true, .dpi = 1200 };
    for (const FastPaths paths : { FastPaths::None, FastPaths::AllButGlyphImages, FastPaths::All }) {
        SCOPED_TRACE(int(paths));
        DrawnPage fresh;
        std::jthread([&] { fresh = drawPage(lines, setup, paths); }).join();
        for (const double fraction : { 0.25, 0.5, 0.75 }) {
            SCOPED_TRACE(fraction);
            QImage small(40, 20, QImage::Format_RGB32);
            small.fill(Qt::white);
            {
                QPainter painter(&small);
                QFont font(setup.face);
                font.setPixelSize(12);
                painter.setFont(font);
                painter.drawText(QPointF(fraction, 15), "ab");
            }
            EXPECT_EQ(differenceOf(fresh, drawPage(lines, setup, paths), setup, 0), "");
        }
    }
}
