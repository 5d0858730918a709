// The print preview: the sheets a print sends, from a copy of the drawer's state, on a
// printer of its own; and without any printer.

#include "ink.h"
#include "printer.h"
#include "printpreview.h"
#include "printtest.h"

#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTransform>

#include <cups/cups.h>

#include <algorithm>

namespace {

const QStringList kThreeSheets { "LM 10", "TM 15", "TS 12", "XP 0", "YP 0", "LL 80", "LD 40",
    "TX First sheet", "XP 20", "YP 60", "TD 30", "TT turned", "FF", "XP 5", "YP 5", "TS 20", "TX Second",
    "LR 30", "FF", "YP 200", "TS 8", "TX Third, at the foot" };

std::string fileBytes(const QStringList& lines) { return (lines.join("\r\n") + "\r\n").toStdString(); }

// The drawer's state that a pass reads or leaves, as one value.
struct DrawerState {
    std::string lines;
    int32_t left, top, extent, scrollX, scrollY, angle, savedX, savedY;
    std::string buffer;
    friend bool operator==(const DrawerState&, const DrawerState&) = default;
};

DrawerState stateOf(const tdrawer& d)
{
    std::string lines;
    for (size_t i = 0; i < d.Lines.size(); ++i)
        lines += std::string(d.Lines[i]) + '\n';
    return { lines, d.LeftMargin, d.TopMargin, d.Extent, d.ScrollX, d.ScrollY, d.TextAngle, d.SavedPos.x,
        d.SavedPos.y, d.TextBuffer };
}

// The sheets the preview widget holds, as it shows them: the pages of its scene, in their
// order, each drawn whole on an image of `size` as the widget draws it at that zoom.
std::vector<QImage> shownSheets(const PrintPreview& preview, QSize size)
{
    const QGraphicsView* view = preview.sheets()->findChild<QGraphicsView*>();
    if (view == nullptr || view->scene() == nullptr)
        return {};
    QList<QGraphicsItem*> pages = view->scene()->items();
    std::sort(pages.begin(), pages.end(), [](const QGraphicsItem* a, const QGraphicsItem* b) {
        return std::pair(a->scenePos().y(), a->scenePos().x())
            < std::pair(b->scenePos().y(), b->scenePos().x());
    });
    const QPrinter& printer = preview.printer();
    const QSizeF paper = printer.pageLayout().fullRectPixels(printer.resolution()).size();
    std::vector<QImage> sheets;
    for (const QGraphicsItem* page : pages) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        view->scene()->render(&painter, QRectF(image.rect()), QRectF(page->scenePos(), paper));
        painter.end();
        sheets.push_back(image);
    }
    return sheets;
}

// The lines of ink at least `least` pixels long that run along the rows of `image`: rows
// next to each other count as one line.
int inkRuns(const QImage& image, int least)
{
    int lines = 0;
    bool previous = false;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        int longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool line = longest >= least;
        lines += line && !previous;
        previous = line;
    }
    return lines;
}

class PreviewTest : public PrintTest {
protected:
    PrintPreview& openPreview()
    {
        form->printPreviewAction->trigger();
        settle();
        PrintPreview* preview = form->printing().preview();
        EXPECT_NE(preview, nullptr);
        return *preview;
    }
    RenderFixture render;
};

// Sheet for sheet, the preview shows what tessaglyph-render --print sends for the same
// file: the same count, the same pixels but for a few along the edges of the glyphs.
TEST_F(PreviewTest, TheSheetsAreThoseThatPrintSends)
{
    const QString file = render.commandFile("page.txt", kThreeSheets);
    const int before = PrintServer::newestJob();
    const RenderRun run = render.run({ "--print", file });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int id = PrintServer::newestJob();
    ASSERT_NE(id, before);
    PrintServer::finishedJob(id);
    const QString printed = PrintServer::submitted(id);
    Printer::instance().release();

    openFile(fileBytes(kThreeSheets));
    showActive();
    PrintPreview& preview = openPreview();
    EXPECT_EQ(preview.sheets()->pageCount(), render.pdfPages(printed));
    EXPECT_TRUE(preview.passError().empty());
    // The preview's own drawing, on a PDF file with the preview's printer settings, sheet
    // for sheet the same pixels but for a few along the edges of the glyphs.
    QTemporaryDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("preview.pdf"));
    pdf.setPageLayout(preview.printer().pageLayout());
    pdf.setResolution(preview.printer().resolution());
    pdf.setFullPage(true);
    preview.drawSheets(&pdf);
    ASSERT_EQ(render.pdfPages(dir.filePath("preview.pdf")), 3);
    constexpr int kDpi = 150;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QImage drawn = render.rasterisePdf(dir.filePath("preview.pdf"), page, kDpi);
        const QImage sent = render.rasterisePdf(printed, page, kDpi);
        ASSERT_EQ(drawn.size(), sent.size());
        int ink = 0;
        int differ = 0;
        for (int y = 0; y < sent.height(); ++y) {
            for (int x = 0; x < sent.width(); ++x) {
                ink += qGray(sent.pixel(x, y)) < 128;
                differ += std::abs(qGray(sent.pixel(x, y)) - qGray(drawn.pixel(x, y))) > 64;
            }
        }
        EXPECT_GT(ink, 100);
        EXPECT_LE(differ, ink / 100); // at most 1 % of the ink
    }
    // What the preview widget holds and shows: as many pages, each as it draws it at
    // 150 dpi, a quarter of the printer's pixels or less. Two rasterisers grey the edges of
    // the glyphs each its own way: a pixel counts as differing where it has none within 64
    // grey levels at or beside it in the other. The widget lays the text out again at the
    // font's size on the screen, which puts its glyphs on whole pixels there: they may lie
    // up to a pixel from their places, which greys the edges of a small text otherwise (up
    // to 4 % of the ink of 8 points at 150 dpi). Within two pixels, at most 1 % of the ink
    // may differ: every line and every glyph shows, in its place.
    const std::vector<QImage> shown = shownSheets(preview, render.rasterisePdf(printed, 1, kDpi).size());
    ASSERT_EQ(shown.size(), 3u);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QImage sent = render.rasterisePdf(printed, page, kDpi);
        const QImage& seen = shown[size_t(page - 1)];
        const int ink = inkPixels(sent);
        EXPECT_LE(unmatchedPixels(sent, seen, 64), ink / 25);
        EXPECT_LE(unmatchedPixels(seen, sent, 64), ink / 25);
        EXPECT_LE(unmatchedPixels(sent, seen, 64, 2), ink / 100);
        EXPECT_LE(unmatchedPixels(seen, sent, 64, 2), ink / 100);
    }
}

// However small the preview shows a sheet, every line a print draws shows on it, at least
// a pixel wide and as long as it is: eight lines each way, two printer pixels wide, at
// places that fall on the screen's pixels each at another fraction.
TEST_F(PreviewTest, EveryLineShowsHoweverSmallTheSheetIs)
{
    QStringList file { "LM 0", "TM 0" };
    for (int i = 0; i < 8; ++i)
        file << "XP 20" << QString("YP %1").arg(20 + 7 * i) << "LL 60";
    for (int i = 0; i < 8; ++i)
        file << QString("XP %1").arg(100 + 7 * i) << "YP 20"
             << "LD 60";
    openFile(fileBytes(file));
    showActive();
    PrintPreview& preview = openPreview();
    ASSERT_EQ(preview.sheets()->pageCount(), 1);
    preview.fitPageAction->trigger();
    settle();
    const QGraphicsView* view = preview.sheets()->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    const double fitPage = view->transform().m11();
    const QPrinter& printer = preview.printer();
    const QSizeF paper = printer.pageLayout().fullRectPixels(printer.resolution()).size();
    const double lineLength = 60 * printer.resolution() / 25.4;
    for (const double scale : { fitPage, 1.0 / 12, 1.0 / 9, 1.0 / 7, 1.0 / 5, 1.0 / 4, 1.0 / 3 }) {
        SCOPED_TRACE(scale);
        const std::vector<QImage> shown = shownSheets(preview, (paper * scale).toSize());
        ASSERT_EQ(shown.size(), 1u);
        // The lines' corner of the sheet, without the shadow along the sheet's edges.
        const QImage lines = shown[0].copy(0, 0, shown[0].width() * 3 / 4, shown[0].height() / 2);
        const int least = int(lineLength * scale * 0.9);
        EXPECT_EQ(inkRuns(lines, least), 8);
        EXPECT_EQ(inkRuns(lines.transformed(QTransform().rotate(90)), least), 8);
    }
}

// The drawer, the view and the settings of the next print are what they were.
TEST_F(PreviewTest, ThePreviewLeavesTheDrawerTheViewAndTheNextPrintAsTheyWere)
{
    openFile(fileBytes(kThreeSheets));
    showActive();
    Drawer->Extent = 5000;
    form->ScrollBar1->setValue(3);
    form->ScrollBar2->setValue(4);
    form->PaintBox1->repaint();
    const DrawerState state = stateOf(*Drawer);
    const QImage view = form->PaintBox1->grab().toImage();
    const QPageLayout layout = Printer::instance().selected().pageLayout();
    const int resolution = Printer::instance().selected().resolution();

    PrintPreview& preview = openPreview();
    EXPECT_EQ(preview.sheets()->pageCount(), 3);
    preview.sheets()->setLandscapeOrientation(); // drawn again, on the preview's printer
    settle();
    preview.close();
    EXPECT_EQ(stateOf(*Drawer), state);
    form->PaintBox1->repaint();
    EXPECT_TRUE(form->PaintBox1->grab().toImage() == view);
    EXPECT_TRUE(Printer::instance().selected().pageLayout().isEquivalentTo(layout));
    EXPECT_EQ(Printer::instance().selected().resolution(), resolution);
    EXPECT_EQ(Printer::instance().selected().pageLayout().orientation(), layout.orientation());
}

// Without any printer the sheets show on A4 portrait at 600 dpi; Print then says there is
// no printer, as "Print" does.
TEST_F(PreviewTest, WithoutAnyPrinterTheSheetsShowOnA4AndPrintSaysThereIsNone)
{
    openFile(fileBytes(kThreeSheets));
    showActive();
    cupsSetServer("/nonexistent/cups.sock");
    PrintPreview& preview = openPreview();
    EXPECT_EQ(preview.sheets()->pageCount(), 3);
    EXPECT_EQ(preview.printer().resolution(), 600);
    EXPECT_EQ(preview.printer().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(preview.printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(preview.isVisible());
    preview.printAction->trigger();
    settle();
    cupsSetServer(nullptr);
    EXPECT_FALSE(preview.isVisible());
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].text, "There is no default printer currently selected.");
}

// A malformed number stops the pass: the sheets before it show, and the error with them.
TEST_F(PreviewTest, APassThatStopsShowsTheSheetsBeforeIt)
{
    openFile("LL 10\r\nFF\r\nLD 10\r\nFF\r\nXP 1x\r\nLL 5\r\n");
    showActive();
    errors.shown.clear();
    PrintPreview& preview = openPreview();
    EXPECT_EQ(preview.sheets()->pageCount(), 3);
    EXPECT_FALSE(preview.passError().empty());
}

} // namespace
