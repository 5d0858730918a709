// The hiding pass marks each text and fill of a band whose marks within the clip box a later
// text's cell or fill paints over, and nothing else; lines are neither marked nor counted;
// a band of too many texts and fills is not looked over. The player holds the marks to the
// band: marks of another number of operations are an error.

#include "bandplayer.h"
#include "glyphcaches.h"
#include "hiddenops.h"
#include "pagebands.h"
#include "pagerecord.h"
#include "painterfacts.h"
#include "printersheet.h"
#include "recordedpage.h"

#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The marks of band `band`, of `rows` rows, as the band's surface would measure its texts.
std::optional<HiddenOps> marksOf(const Draw& draw, int rows, int band)
{
    const PrinterSheet sheet = printerSheet(kDpi, kPaper, {});
    const PageRecord record = recorded(sheet, draw, rows);
    const QImage device = whitePage();
    // The drawing area cut to the band's rows: band 1 of 90 rows keeps at most rows 90 to 179.
    const QRect clip = sheet.drawingArea() & QRect(0, band * rows, kPaper.width(), rows);
    return hiddenOps(record, band, clip, { sheet.device.fontDpi, &device, QFont().family() });
}

void fill(DrawingSurface& s, DeviceRect r) { s.fillRect(r); }

struct MarksCase {
    const char* name;
    int rows;
    int band;
    Draw draw;
    // One entry for each text and fill of the band, in drawing order; a line has no entry, so an
    // index here is not an index into all operations.
    std::vector<bool> hidden;
};

// Each case draws on a fresh record, and the order of its calls matters: only a later operation
// can hide an earlier one.
const MarksCase kMarks[] = {
    { "a fill under a later fill that holds it", 180, 0,
        [](DrawingSurface& s) {
            fill(s, { 10, 10, 20, 20 });
            fill(s, { 0, 0, 50, 50 });
        },
        { true, false } },
    { "a fill under an earlier one: what comes before hides nothing", 180, 0,
        [](DrawingSurface& s) {
            fill(s, { 0, 0, 50, 50 });
            fill(s, { 10, 10, 20, 20 });
        },
        { false, false } },
    { "a fill one pixel wider than the later one", 180, 0,
        [](DrawingSurface& s) {
            // Its right edge, 51, passes the later fill's 50, so one column stays visible and the
            // fill has to be drawn.
            fill(s, { 10, 10, 51, 20 });
            fill(s, { 0, 0, 50, 50 });
        },
        { false, false } },
    { "lines are neither marked nor counted", 180, 0,
        [](DrawingSurface& s) {
            // Five calls, but two entries expected: the lines between the fills must not shift the
            // marks.
            s.moveTo({ 20, 20 });
            s.lineTo({ 30, 30 });
            fill(s, { 10, 10, 20, 20 });
            s.lineTo({ 40, 20 });
            fill(s, { 0, 0, 50, 50 });
        },
        { true, false } },
    { "a fill left of the clip box marks nothing within it", 180, 0,
        [](DrawingSurface& s) {
            // Marked although nothing is drawn after it, since no part of it falls within the clip
            // box.
            fill(s, { -90, 10, -50, 20 });
        },
        { true } },
    { "what lies outside the clip box does not keep a fill from being hidden", 180, 0,
        [](DrawingSurface& s) {
            // Only columns 0 to 20 can show, and the later fill holds those; the part from -90 on
            // is cut off before the two are compared.
            fill(s, { -90, 10, 20, 20 });
            fill(s, { 0, 0, 50, 50 });
        },
        { true, false } },
    { "a text under a fill of its cell and the spare of its ink", 180, 0,
        [](DrawingSurface& s) {
            // The fill is far larger than the text, as ink may reach beyond the cell and must be
            // covered as well.
            s.textOut({ 40, 40 }, "gjy");
            fill(s, { 0, 0, 240, 180 });
        },
        { true, false } },
    { "a text over a fill", 180, 0,
        [](DrawingSurface& s) {
            fill(s, { 0, 0, 240, 180 });
            s.textOut({ 40, 40 }, "gjy");
        },
        { false, false } },
    { "a turned text covers nothing", 180, 0,
        [](DrawingSurface& s) {
            // A single pixel at the very point the turned text is placed on: it stays unmarked
            // although a later text is drawn there.
            fill(s, { 100, 100, 101, 101 });
            s.setFontSize(24);
            s.textOutRotated({ 100, 100 }, "WWW", 900);
        },
        { false, false } },
    { "a turned text under a fill", 180, 0,
        [](DrawingSurface& s) {
            // Turning only keeps a text from covering others; it can still be hidden itself.
            s.textOutRotated({ 120, 120 }, "Up", 900);
            fill(s, { 0, 0, 240, 180 });
        },
        { true, false } },
    { "the other band's operations are not met", 90, 1,
        [](DrawingSurface& s) {
            fill(s, { 10, 10, 20, 20 });
            // With 90 rows to a band, this fill lies in band 1 and the one above in band 0. Band 1
            // thus holds two operations, this one and the large fill, which hides it.
            fill(s, { 10, 100, 20, 120 });
            fill(s, { 0, 0, 240, 180 }); // kept once in each band
        },
        { true, false } },
};

} // namespace

TEST(HiddenOps, MarksWhatLaterCoversPaintOver)
{
    for (const MarksCase& c : kMarks) {
        SCOPED_TRACE(c.name);
        const std::optional<HiddenOps> marks = marksOf(c.draw, c.rows, c.band);
        ASSERT_TRUE(marks.has_value());
        EXPECT_EQ(marks->hidden, c.hidden);
        // The count is kept beside the marks and has to agree with them.
        EXPECT_EQ(marks->count, size_t(std::count(c.hidden.begin(), c.hidden.end(), true)));
    }
}

TEST(HiddenOps, ABandOfTooManyIsNotLookedOver)
{
    struct Row {
        size_t fills;
        bool looked;
    };
    // Both sides of the limit: one fewer than kMostLookedOver is still looked over, while exactly
    // that many gives no marks at all.
    for (const Row& row : { Row { kMostLookedOver - 1, true }, Row { kMostLookedOver, false } }) {
        SCOPED_TRACE(row.fills);
        const std::optional<HiddenOps> marks = marksOf(
            [&](DrawingSurface& s) {
                // Starts at 1 because the covering fill after the loop is one of the row's fills
                // too.
                for (size_t i = 1; i < row.fills; ++i)
                    fill(s, { 10, 10, 20, 20 });
                fill(s, { 0, 0, 50, 50 });
            },
            180, 0);
        EXPECT_EQ(marks.has_value(), row.looked);
        if (marks) {
            // All but the last fill lie under it.
            EXPECT_EQ(marks->count, row.fills - 1);
        }
    }
}

// Marks for one operation more or fewer than the band holds are not those of its
// operations: the player stops.
TEST(HiddenOps, ThePlayerMeetsAsManyOperationsAsAreMarked)
{
    const PrinterSheet sheet = printerSheet(kDpi, kPaper, {});
    const PageRecord record = recorded(
        sheet,
        [](DrawingSurface& s) {
            // One fill and one text make two operations to mark; the line between them does not
            // count, which is why only the row of 2 plays through.
            fill(s, { 10, 10, 20, 20 });
            s.moveTo({ 0, 0 });
            s.lineTo({ 100, 100 });
            s.textOut({ 40, 40 }, "gjy");
        },
        180);
    struct Row {
        size_t marks;
        bool met;
    };
    for (const Row& row : { Row { 1, false }, Row { 2, true }, Row { 3, false }, Row { 0, false } }) {
        SCOPED_TRACE(row.marks);
        // A new page and painter for each row, since a throw leaves the band partly played. The
        // painter is declared after the page, so it ends before the image it paints on goes.
        QImage page = whitePage();
        QPainter painter(&page);
        prepareSheet(painter, sheet);
        HiddenOps marks;
        // Nothing is marked as hidden, so only the number of marks can make the player throw.
        marks.hidden.assign(row.marks, false);
        const auto play = [&] {
            playBand(record, 0, painter, PainterFacts::of(painter), GlyphCaches::ofThisThread(), sheet.device,
                {}, sheet.drawingArea(), &marks);
        };
        if (row.met)
            EXPECT_NO_THROW(play());
        else
            EXPECT_THROW(play(), std::logic_error);
    }
}
