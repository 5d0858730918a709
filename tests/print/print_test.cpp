// "Print" end to end: the viewer's print path through the run's print server, the job
// read back with ipptool and the document as submitted rasterised with pdftoppm.

#include "printtest.h"

#include "ink.h"
#include "printer.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

const int kPaperWidth1200 = 9917; // A4 at 1200 dpi

// The strips of the generic PDF printer (18 pt at the sides, 36 pt at top and bottom).
QPoint pdfStrips(int dpi) { return QPoint(18 * dpi / 72, 36 * dpi / 72); }

} // namespace

// One sheet per FF that is not on the last line, each sheet once in the document; the
// document's pages come out of the queue.
TEST_F(PrintTest, OneSheetPerFormFeed)
{
    struct Row {
        const char* name;
        std::string_view file;
        int sheets;
    };
    const Row rows[] = {
        { "no FF", "XP 10\r\nLL 10\r\n", 1 },
        { "two FF before the end", "LL 10\r\nFF\r\nLL 20\r\nFF\r\nLL 30\r\n", 3 },
        { "FF on the last line", "LL 10\r\nFF\r\n", 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openFile(row.file);
        const PrintedJob job = pressPrint();
        ASSERT_NE(job.id, 0);
        EXPECT_EQ(job.attribute("job-state"), "completed");
        EXPECT_EQ(pdfPages(PrintServer::submitted(job.id)), row.sheets);
        EXPECT_EQ(pdfPages(PrintServer::output("tessaglyph-pdf")), row.sheets);
        EXPECT_TRUE(errors.shown.empty());
        form.reset();
    }
}

// LL 100 is 100 mm on paper to the printer's unit, and TS 12 is 12 points: the cell's
// capital H as tall as the face's cap height at an em of 12/72 inch.
TEST_F(PrintTest, MillimetresAndPointsAreTrueOnPaper)
{
    openFile("XP 10\r\nYP 10\r\nLL 100\r\nXP 10\r\nYP 20\r\nLD 100\r\nXP 10\r\nYP 150\r\nTS 12\r\nTX H\r\n");
    const PrintedJob job = pressPrint();
    ASSERT_NE(job.id, 0);
    const QString pdf = PrintServer::submitted(job.id);
    const int dpi = printerDpi();
    const QPoint origin = pdfStrips(dpi) + QPoint(unitsOf(10, dpi), unitsOf(10, dpi));
    const double length = 100 / 25.4 * dpi;

    const QRect across = inkOn(pdf, QRect(0, origin.y() - 8, kPaperWidth1200 * dpi / 1200, 16));
    EXPECT_EQ(across.left(), origin.x());
    EXPECT_LE(std::abs(across.width() - length), 1.0) << across.width();
    const QRect down = inkOn(pdf, QRect(origin.x() - 8, origin.y() + unitsOf(5, dpi), 16, unitsOf(130, dpi)));
    EXPECT_LE(std::abs(down.height() - length), 1.0) << down.height();

    const int em = int(std::lround(12.0 * dpi / 72));
    const QPoint cell = pdfStrips(dpi) + QPoint(unitsOf(10, dpi), unitsOf(150, dpi));
    const QRect h = inkOn(pdf, QRect(cell, QSize(2 * em, 2 * em)));
    QFont face("Courier New");
    face.setPixelSize(em);
    const QFontMetricsF metrics(face);
    EXPECT_NEAR(h.height(), metrics.capHeight(), 2.0);
    EXPECT_NEAR(h.top() - cell.y(), metrics.ascent() - metrics.capHeight(), 2.0);
}

// After LM 20, X 0 prints 20 mm from the sheet's edge on a printer whose unprintable strip
// is narrower (6.35 mm), and at the edge of the printable area on one whose strip is wider
// (25.4 mm).
TEST_F(PrintTest, LeftMarginAgainstTheUnprintableStrip)
{
    struct Row {
        QString queue;
        int stripPt; // left and top
        int topPt;
        int edgeMm10; // where X 0 prints, in tenths of a millimetre from the sheet's edge
    };
    const Row rows[] = { { "tessaglyph-pdf", 18, 36, 200 }, { "tessaglyph-wide", 72, 72, 254 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.queue.toStdString());
        openFile("LM 20\r\nXP 0\r\nYP 30\r\nLL 10\r\n");
        const PrintedJob job = pressPrint([&](QPrintDialog& d) { choosePrinter(d, row.queue); });
        ASSERT_NE(job.id, 0);
        EXPECT_NE(job.attribute("job-printer-uri").find(row.queue.toStdString()), std::string::npos);
        const int dpi = printerDpi();
        const int y = row.topPt * dpi / 72 + unitsOf(30, dpi);
        const QRect ink = inkOn(PrintServer::submitted(job.id), QRect(0, y - 8, 9917 * dpi / 1200, 16));
        const int expected
            = row.stripPt * dpi / 72 >= unitsOf(20, dpi) ? row.stripPt * dpi / 72 : unitsOf(20, dpi);
        EXPECT_EQ(ink.left(), expected);
        EXPECT_NEAR(ink.left() * 254.0 / dpi, row.edgeMm10, 1.0);
        form.reset();
    }
}

// The printed page starts at the page's top-left whatever the view shows, and the view's
// offsets and bars are as they were afterwards, also after a pass that stops at a bad number.
TEST_F(PrintTest, ScrollOffsetsAreSetAsideAndPutBack)
{
    struct Row {
        const char* name;
        std::string_view file;
        int sheets;
        bool fails;
    };
    const Row rows[] = {
        { "a whole pass", "XP 10\r\nYP 10\r\nLL 100\r\nYP 280\r\nLL 190\r\n", 1, false },
        { "a pass that stops", "XP 10\r\nYP 10\r\nLL 100\r\nYP 280\r\nLL 190\r\nFF\r\nXP 1x\r\nLL 5\r\n", 2,
            true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openFile(row.file);
        showActive();
        form->ScrollBar1->setValue(50);
        form->ScrollBar2->setValue(30);
        settle();
        const int32_t x = Drawer->ScrollX;
        const int32_t y = Drawer->ScrollY;
        ASSERT_GT(x, 0);
        ASSERT_GT(y, 0);
        errors.shown.clear();

        const PrintedJob job = pressPrint();
        EXPECT_EQ(Drawer->ScrollX, x);
        EXPECT_EQ(Drawer->ScrollY, y);
        EXPECT_EQ(form->ScrollBar1->value(), 50);
        EXPECT_EQ(form->ScrollBar2->value(), 30);
        EXPECT_FALSE(Printer::instance().printing());
        ASSERT_NE(job.id, 0) << "the job is closed: the sheets drawn so far print";
        const int dpi = printerDpi();
        const QPoint origin = pdfStrips(dpi) + QPoint(unitsOf(10, dpi), unitsOf(10, dpi));
        const QRect line
            = inkOn(PrintServer::submitted(job.id), QRect(0, origin.y() - 8, 9917 * dpi / 1200, 16));
        EXPECT_EQ(line.left(), origin.x());
        EXPECT_EQ(pdfPages(PrintServer::submitted(job.id)), row.sheets);
        if (row.fails) {
            ASSERT_EQ(errors.shown.size(), 1u);
            EXPECT_EQ(errors.shown[0].text,
                "' 1x' is not a valid integer value. The sheets before it were printed.");
        } else {
            EXPECT_TRUE(errors.shown.empty());
        }
        form.reset();
    }
}

// Printing leaves the view's extent as it was: the pass's extent in printer units never
// reaches the view, whose next scroll step moves it as before the print.
TEST_F(PrintTest, PrintLeavesTheViewsExtent)
{
    openFile("XP 10\r\nYP 10\r\nLL 100\r\nYP 200\r\nLL 150\r\n");
    showActive();
    form->ScrollBar1->setValue(3);
    form->ScrollBar2->setValue(3);
    settle();
    const int32_t extent = Drawer->Extent;
    ASSERT_GT(extent, 0);

    ASSERT_NE(pressPrint().id, 0);
    EXPECT_EQ(Drawer->Extent, extent);
    form->ScrollBar2->setValue(4);
    form->ScrollBar1->setValue(2);
    EXPECT_EQ(Drawer->ScrollY, extent * 4 / 100);
    EXPECT_EQ(Drawer->ScrollX, extent * 2 / 100);
}

// The dialog opens showing the copies of the first button down; the count confirmed in it
// is the job's copies attribute; the document holds each sheet once and the print system
// makes the copies. The dialog lists the print queues and nothing that writes a file.
TEST_F(PrintTest, CopiesFromTheButtonsMadeByThePrintSystem)
{
    struct Row {
        int button;
        int changedTo; // 0: left as shown
        int copies;
    };
    const Row rows[] = { { 1, 0, 1 }, { 3, 0, 3 }, { 3, 2, 2 }, { 6, 0, 6 }, { 1, 4, 4 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "button " << row.button << ", changed to " << row.changedTo);
        openFile("LL 10\r\nFF\r\nLL 20\r\nFF\r\nLL 30\r\n");
        const std::array<QToolButton*, 6> buttons { form->SpeedButton1, form->SpeedButton2,
            form->SpeedButton3, form->SpeedButton4, form->SpeedButton5, form->SpeedButton6 };
        buttons[size_t(row.button - 1)]->setChecked(true);
        const PrintedJob job = pressPrint([&](QPrintDialog& d) {
            if (row.changedTo)
                chooseCopies(d, row.changedTo);
        });
        EXPECT_EQ(lastAnswer->copies, row.button);
        EXPECT_EQ(lastAnswer->printers, QStringList({ "tessaglyph-pdf", "tessaglyph-wide" }));
        EXPECT_EQ(lastAnswer->printer, "tessaglyph-pdf");
        ASSERT_NE(job.id, 0);
        EXPECT_EQ(job.attribute("job-state"), "completed");
        if (row.copies > 1) {
            EXPECT_EQ(job.attribute("copies"), std::to_string(row.copies));
        } else {
            EXPECT_TRUE(!job.has("copies") || job.attribute("copies") == "1"); // Qt sends none for 1
        }
        EXPECT_EQ(pdfPages(PrintServer::submitted(job.id)), 3);
        EXPECT_EQ(pdfPages(PrintServer::output("tessaglyph-pdf")), 3 * row.copies);
        form.reset();
    }
}

// The dialog offers no page range and no page set, and no job carries one, even when the
// hidden controls are set behind the user's back.
TEST_F(PrintTest, NoPageSelectionReachesTheJob)
{
    openFile("LL 10\r\nFF\r\nLL 20\r\nFF\r\nLL 30\r\n");
    const PrintedJob job = pressPrint([](QPrintDialog& d) {
        d.findChild<QRadioButton*>("printRange")->setChecked(true);
        d.findChild<QSpinBox*>("from")->setValue(2);
        d.findChild<QSpinBox*>("to")->setValue(2);
        d.findChild<QComboBox*>("pageSetCombo")->setCurrentIndex(1);
    });
    EXPECT_FALSE(lastAnswer->pageSelectionVisible);
    EXPECT_TRUE(lastAnswer->copiesVisible);
    ASSERT_NE(job.id, 0);
    EXPECT_FALSE(job.has("page-ranges"));
    EXPECT_FALSE(job.has("page-set"));
    EXPECT_EQ(pdfPages(PrintServer::output("tessaglyph-pdf")), 3);
}

// Cancel prints nothing and says nothing; the presets stay in the printer's settings.
TEST_F(PrintTest, CancelPrintsNothing)
{
    openFile("LL 10\r\n");
    form->SpeedButton3->setChecked(true);
    DialogAnswer cancel(DialogAnswer::Answer::Cancel, [](QPrintDialog& d) { chooseCopies(d, 5); });
    const PrintedJob job = pressPrint(cancel);
    EXPECT_TRUE(cancel.shown);
    EXPECT_EQ(job.id, 0);
    EXPECT_TRUE(errors.shown.empty());
    EXPECT_EQ(Printer::instance().selected().copyCount(), 3);
    EXPECT_FALSE(Printer::instance().printing());
}

// Two prints are two jobs, each preset to portrait: a landscape choice in the printer's
// properties holds for its own job only.
TEST_F(PrintTest, LandscapeHoldsForOneJob)
{
    openFile("XP 10\r\nLL 10\r\n");
    const PrintedJob first = pressPrint([](QPrintDialog& d) {
        QTimer::singleShot(200, [] {
            QWidget* properties = QApplication::activeModalWidget();
            ASSERT_NE(properties, nullptr);
            properties->findChild<QRadioButton*>("landscape")->click();
            static_cast<QDialog*>(properties)->accept();
        });
        d.findChild<QAbstractButton*>("properties")->click();
    });
    const PrintedJob second = pressPrint();
    ASSERT_NE(first.id, 0);
    ASSERT_NE(second.id, 0);
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(pdfPageSize(PrintServer::submitted(first.id)), "842 x 595"); // A4 across
    EXPECT_EQ(pdfPageSize(PrintServer::submitted(second.id)), "595 x 842");
}

// Without a drawer "Print" does nothing: no dialog, no job, no message.
TEST_F(PrintTest, WithoutADrawerNothingHappens)
{
    open({ "tessaglyph", "/nonexistent/commands.txt" });
    errors.shown.clear();
    DialogAnswer answer(DialogAnswer::Answer::Accept);
    const PrintedJob job = pressPrint(answer);
    EXPECT_FALSE(answer.shown);
    EXPECT_EQ(job.id, 0);
    EXPECT_TRUE(errors.shown.empty());
}

// The window stays alive while a job renders: it repaints from its kept image with the
// job's progress, a second "Print" is refused, and a scroll-bar change waits until the job
// is over. None of it reaches the pass: the page starts at the sheet's top-left.
TEST_F(PrintTest, WindowStaysAliveDuringTheJob)
{
    openFile("XP 10\r\nYP 10\r\nLL 100\r\nFF\r\n" + longRenderingLines(50000));
    showActive();
    struct {
        bool seen = false;
        int paints = 0;
        QString note;
        int32_t scrollX = -1;
    } during;
    PaintCounter paints(*form->PaintBox1);
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (during.seen || !Printer::instance().printing())
            return;
        during.seen = true;
        const int before = paints.count;
        form->PaintBox1->repaint();
        during.paints = paints.count - before;
        during.note = form->PaintBox1->note();
        form->ScrollBar1->setValue(90);
        during.scrollX = Drawer->ScrollX;
        form->Button2->click();
    });
    probe.start(1);
    const PrintedJob job = pressPrint();
    probe.stop();

    ASSERT_TRUE(during.seen) << "no event ran during the job";
    EXPECT_EQ(during.paints, 1);
    EXPECT_TRUE(during.note.startsWith("Printing: sheet ")) << during.note.toStdString();
    EXPECT_EQ(during.scrollX, 0) << "the pass's offset";
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].text, "Printing in progress.");
    EXPECT_FALSE(form->PaintBox1->held());
    EXPECT_EQ(form->ScrollBar1->value(), 90);
    EXPECT_EQ(Drawer->ScrollX, Drawer->Extent * 90 / 100);
    ASSERT_NE(job.id, 0);
    EXPECT_EQ(pdfPages(PrintServer::submitted(job.id)), 2);
    const int dpi = printerDpi();
    const QPoint origin = pdfStrips(dpi) + QPoint(unitsOf(10, dpi), unitsOf(10, dpi));
    EXPECT_EQ(inkOn(PrintServer::submitted(job.id), QRect(0, origin.y() - 8, 9917 * dpi / 1200, 16)).left(),
        origin.x());
}

// The sample letter prints as two sheets in Cyrillic and Latin: ink in the letterhead at
// the top-left of the first sheet's margins, text on the second, and the view's font (no
// TS before the first text) at its size in points.
TEST_F(PrintTest, SampleLetterPrints)
{
    QFile sample(QStringLiteral(TESSAGLYPH_SOURCE_DIR "/examples/letter.txt"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    openFile(sample.readAll().toStdString());
    const PrintedJob job = pressPrint();
    ASSERT_NE(job.id, 0);
    const QString pdf = PrintServer::submitted(job.id);
    ASSERT_EQ(pdfPages(pdf), 2);
    const int dpi = printerDpi();
    // LM 25 and TM 20 from the sheet's edges, the strips being narrower.
    const QRect head = inkOn(pdf, QRect(0, 0, 9917 * dpi / 1200, unitsOf(40, dpi)));
    EXPECT_NEAR(head.left(), unitsOf(25, dpi), unitsOf(1, dpi));
    EXPECT_NEAR(head.top(), unitsOf(20, dpi), unitsOf(2, dpi));
    EXPECT_FALSE(inkBounds(rasterise(pdf, 2, 100, QRect(0, 0, 827, 1170))).isNull()); // A4 at 100 dpi
}

// Text before any TS prints in the view's font at the same point size.
TEST_F(PrintTest, ViewFontAtItsPointSize)
{
    openFile("XP 10\r\nYP 10\r\nTX H\r\n");
    const PrintedJob job = pressPrint();
    ASSERT_NE(job.id, 0);
    const int dpi = printerDpi();
    const int height = form->PaintBox1->textFont.height;
    const int screenDpi = form->logicalDpiY();
    const int points = -int(std::lround(double(height) * 72 / screenDpi));
    const int em = int(std::lround(double(points) * dpi / 72));
    ASSERT_GT(points, 0);
    const QPoint cell = pdfStrips(dpi) + QPoint(unitsOf(10, dpi), unitsOf(10, dpi));
    const QRect h = inkOn(PrintServer::submitted(job.id), QRect(cell, QSize(2 * em, 2 * em)));
    QFont face("Courier New");
    face.setPixelSize(em);
    const QFontMetricsF metrics(face);
    EXPECT_NEAR(h.height(), metrics.capHeight(), 2.0) << points << " points";
}
