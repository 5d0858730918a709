// Pages drawn on several threads at once, each with faces of its own that no thread has
// measured yet, come out as when drawn one after another: what the surface keeps of a
// face and the glyph caches are each thread's own.

#include "fastpathpage.h"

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
