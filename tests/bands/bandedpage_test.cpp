// Pages drawn band by band against the same pages drawn whole: every pixel of every sheet,
// and the passes' errors and extents. The table holds what the band split must get right;
// the seeds of the differential fuzz target are drawn as well.

#include "bandedpage.h"

#include "reader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

struct BandPage {
    const char* name;
    BandSetup setup;
    const char* commands;
};

BandSetup setup(
    int dpi, int rows, int threads = 1, bool printer = false, QMargins strips = {}, int passes = 1)
{
    BandSetup s;
    s.dpi = dpi;
    s.rows = rows;
    s.threads = threads;
    s.printer = printer;
    s.strips = strips;
    s.passes = passes;
    return s;
}

const BandPage kPages[] = {
    { "a rule down every band, one row a band", setup(96, 1),
        "XP 5\r\nYP 3\r\nLD 20\r\nLL 20\r\nLU 7\r\nLL 5\r\n" },
    { "text across a band edge", setup(300, 7), "TS 6\r\nXP 2\r\nYP 3\r\nTX Edge_gy\r\nTL Over\r\n" },
    { "big glyphs over many bands", setup(600, 5, 3), "TS 40\r\nXP 1\r\nYP 1\r\nTX Wg\r\n" },
    { "turned text across bands", setup(150, 9, 2),
        "TS 6\r\nTD 45\r\nXP 5\r\nYP 15\r\nTT Turned text\r\nTD 270\r\nTT Down\r\n" },
    { "a printer's strips and sheets", setup(96, 13, 2, true, QMargins(9, 12, 9, 12), 2),
        "XP 0\r\nYP 0\r\nLL 40\r\nTX One\r\nFF\r\nYP 20\r\nTX Two\r\nLU 30\r\n" },
    { "lines far off the page", setup(72, 16), "XP -5000\r\nYP -5000\r\nLL 9999\r\nLD 9999\r\nLR 9999\r\n" },
    { "an error stops the pass", setup(96, 11, 2, false, {}, 2),
        "XP 10\r\nYP 10\r\nLL 20\r\nTS 1x\r\nLD 20\r\n" },
};

} // namespace

TEST(BandedPage, BandsDrawTheWholePage)
{
    for (const BandPage& page : kPages) {
        SCOPED_TRACE(page.name);
        EXPECT_EQ(bandFaults(readCommandBytes(page.commands), page.setup), "") << page.setup.describe();
    }
}

// The fast paths off on both sides: the band threads draw as plain painter calls would,
// exactly as the whole page does then.
TEST(BandedPage, BandsDrawTheWholePageWithoutFastPaths)
{
    for (const BandPage& page : kPages) {
        SCOPED_TRACE(page.name);
        BandSetup setup = page.setup;
        setup.fastPaths = false;
        EXPECT_EQ(bandFaults(readCommandBytes(page.commands), setup), "") << setup.describe();
    }
}

// Each seed of the fuzz target: its first bytes set the page up, the rest is the file.
TEST(BandedPage, FuzzSeeds)
{
    const QDir seeds(TESSAGLYPH_BAND_SEEDS);
    const QStringList names = seeds.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << TESSAGLYPH_BAND_SEEDS;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(seeds.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::string_view input(bytes.constData(), size_t(bytes.size()));
        const BandSetup s = bandSetupOf(input);
        EXPECT_EQ(bandFaults(readCommandBytes(commandsOf(input)), s), "") << s.describe();
    }
}
