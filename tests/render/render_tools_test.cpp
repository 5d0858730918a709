// tessaglyph-render's SVG output, one image per sheet, pipes and several files in one run.

#include "ink.h"
#include "renderprocess.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// What an SVG file holds, in its own units (those of its viewBox).
struct SvgContent {
    double widthMm = 0; // the width attribute, in millimetres
    double viewWidth = 0; // the viewBox's width
    std::vector<double> lineLengths; // of every polyline's segments, in viewBox units
    QStringList texts; // every text element's text
    QStringList faces; // and its font-family
};

// The scale of a transform="matrix(a,b,c,d,e,f)" along X (no rotation is expected).
double scaleOf(const QString& transform)
{
    const QRegularExpression matrix(R"(matrix\(([-0-9.e]+),)");
    const auto m = matrix.match(transform);
    return m.hasMatch() ? m.captured(1).toDouble() : 1.0;
}

SvgContent readSvg(const QString& path)
{
    SvgContent svg;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<double> scales { 1.0 };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g"))
            scales.pop_back();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            svg.widthMm = a.value("width").toString().remove("mm").toDouble();
            svg.viewWidth = a.value("viewBox").toString().split(' ').value(2).toDouble();
        } else if (xml.name() == QLatin1String("g")) {
            scales.push_back(scales.back() * scaleOf(a.value("transform").toString()));
        } else if (xml.name() == QLatin1String("polyline")) {
            const QStringList points = a.value("points").toString().split(' ', Qt::SkipEmptyParts);
            for (qsizetype i = 1; i < points.size(); ++i) {
                const QStringList p0 = points[i - 1].split(',');
                const QStringList p1 = points[i].split(',');
                svg.lineLengths.push_back(
                    std::hypot(p1[0].toDouble() - p0[0].toDouble(), p1[1].toDouble() - p0[1].toDouble())
                    * scales.back());
            }
        } else if (xml.name() == QLatin1String("text")) {
            svg.faces << a.value("font-family").toString();
            svg.texts << xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return svg;
}

bool hasLine(const SvgContent& svg, double length)
{
    return std::any_of(svg.lineLengths.begin(), svg.lineLengths.end(),
        [&](double l) { return std::abs(l - length) < 0.05; });
}

} // namespace

// A sheet per file, millimetres as the file's unit, text as text in the face named.
TEST(RenderSvg, OneFilePerSheetAtTrueSize)
{
    RenderFixture f;
    const QString file
        = f.commandFile("page.txt", { "LM 10", "TM 10", "LL 100", "TX Hello", "FF", "LD 50", "FF" });
    const RenderRun r = f.run({ "--font", "Liberation Mono", "-o", f.path("page.svg"), file });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(QFile::exists(f.path("page-3.svg"))); // the last FF adds no sheet

    const SvgContent first = readSvg(f.path("page.svg"));
    EXPECT_NEAR(first.widthMm, first.viewWidth, 0.001); // one unit is one millimetre
    EXPECT_EQ(first.viewWidth, 210.0); // the sheet's own width, not Qt's 595 points
    EXPECT_TRUE(hasLine(first, 100.0));
    EXPECT_FALSE(hasLine(first, 50.0));
    EXPECT_EQ(first.texts, QStringList { "Hello" });
    EXPECT_EQ(first.faces, QStringList { "'Liberation Mono', monospace" });

    const SvgContent second = readSvg(f.path("page-2.svg"));
    EXPECT_TRUE(hasLine(second, 50.0));
    EXPECT_FALSE(hasLine(second, 100.0));
    EXPECT_TRUE(second.texts.isEmpty());
}

// An SVG read back by Qt SVG is the A4 sheet, 210 x 297 mm, drawn at true size; it is
// titled with the file's name alone and its text falls back to any monospace face.
TEST(RenderSvg, FitForTheWeb)
{
    RenderFixture f;
    ASSERT_TRUE(QDir(f.path(".")).mkpath("private/folder"));
    const QString file
        = f.commandFile("private/folder/form.txt", { "XP 20", "YP 30", "LL 100", "YP 60", "TX Hi" });
    const RenderRun r = f.run({ "-o", f.path("form.svg"), file });
    ASSERT_EQ(r.exitCode, 0) << r.err;

    QFile svg(f.path("form.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(text.contains(R"(<svg width="210mm" height="297mm")")) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains("<title>form.txt</title>"));
    EXPECT_FALSE(text.contains("private"));
    EXPECT_TRUE(text.contains(R"(font-family="'Courier New', monospace")"));

    QSvgRenderer renderer(f.path("form.svg"));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 210, 297));
    QImage page(2100, 2970, QImage::Format_RGB32); // 10 pixels a millimetre
    page.fill(Qt::white);
    QPainter painter(&page);
    renderer.render(&painter, QRectF(0, 0, 2100, 2970));
    painter.end();
    const QRect rule = paintedBounds(page.copy(0, 0, 2100, 500));
    EXPECT_NEAR(rule.left(), 200, 1);
    EXPECT_NEAR(rule.right(), 1200, 1);
    EXPECT_NEAR(rule.top(), 300, 1);
    EXPECT_LE(rule.height(), 2);
}

// %d: one PNG a sheet, a sheet per FF that is not the last entry, each with its own drawing.
TEST(RenderSheetImages, OnePngPerSheet)
{
    struct Row {
        const char* name;
        QStringList lines;
        QString pattern;
        QStringList written;
        QString notWritten;
    };
    const Row rows[] = {
        { "no FF", { "LL 10" }, "s-%d.png", { "s-1.png" }, "s-2.png" },
        { "last FF adds none", { "LL 10", "FF", "LD 10", "FF" }, "s-%03d.png", { "s-001.png", "s-002.png" },
            "s-003.png" },
        { "FF first", { "FF", "LL 10" }, "%2d.png", { " 1.png", " 2.png" }, " 3.png" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RenderFixture f;
        const QString file = f.commandFile("cmd.txt", row.lines);
        const RenderRun r = f.run({ "--dpi", "96", "-o", f.path(row.pattern), file });
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const QString& name : row.written)
            EXPECT_TRUE(QFile::exists(f.path(name))) << name.toStdString();
        EXPECT_FALSE(QFile::exists(f.path(row.notWritten)));
    }
    // Each sheet holds its own lines: a line right on the first, down on the second.
    RenderFixture f;
    const QString file = f.commandFile("cmd.txt", { "LL 10", "FF", "LD 10" });
    ASSERT_EQ(f.run({ "--dpi", "96", "-o", f.path("s-%d.png"), file }).exitCode, 0);
    const QRect first = inkBounds(QImage(f.path("s-1.png")));
    const QRect second = inkBounds(QImage(f.path("s-2.png")));
    EXPECT_GT(first.width(), 30);
    EXPECT_LT(first.height(), 3);
    EXPECT_GT(second.height(), 30);
    EXPECT_LT(second.width(), 3);
}

// "-" reads standard input through the reader; "-o -" writes the format asked for.
TEST(RenderPipes, RoundTrips)
{
    RenderFixture f;
    const QString file = f.commandFile("cmd.txt", { "LL 30", "TX Hi", "FF", "LD 30" });
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();

    const RenderRun png = f.run({ "-o", "-", "--format", "png", "-" }, bytes);
    ASSERT_EQ(png.exitCode, 0) << png.err;
    ASSERT_EQ(f.run({ "-o", f.path("direct.png"), file }).exitCode, 0);
    QFile direct(f.path("direct.png"));
    ASSERT_TRUE(direct.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromStdString(png.out), direct.readAll());

    const RenderRun pdf = f.run({ "--format=pdf", "-o", "-", "-" }, bytes);
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
    EXPECT_EQ(pdf.out.rfind("%PDF", 0), 0u);
    QFile out(f.path("piped.pdf"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(pdf.out));
    out.close();
    EXPECT_EQ(f.pdfPages(out.fileName()), 2);

    const RenderRun bad = f.run({ "-o", "-", "--format", "png", "-" }, "LL x\r\n");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "tessaglyph-render: -: ' x' is not a valid integer value.\n");
    EXPECT_EQ(bad.out.rfind("\x89PNG", 0), 0u); // what was drawn is still written
}

// Several files side by side: each one reported, the others done, the worst status returned.
TEST(RenderManyFiles, OneBadFileAmongGoodOnes)
{
    RenderFixture f;
    QStringList args { "-o", f.path("out/%f.pdf") };
    for (int i = 0; i < 5; ++i)
        args << f.commandFile(QString("good%1.txt").arg(i), { "LL 10", "FF", "LD 10" });
    args << f.commandFile("bad.txt", { "LL 10", "LL ?" });
    args << f.path("missing.txt");
    ASSERT_TRUE(QDir(f.path(".")).mkpath("out"));

    const RenderRun r = f.run(args);
    EXPECT_EQ(r.exitCode, 1);
    QStringList messages = QString::fromStdString(r.err).split('\n', Qt::SkipEmptyParts);
    messages.sort();
    EXPECT_EQ(messages,
        (QStringList { "tessaglyph-render: " + f.path("bad.txt") + ": ' ?' is not a valid integer value.",
            "tessaglyph-render: " + f.path("missing.txt") + ": File not found." }));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.pdfPages(f.path(QString("out/good%1.pdf").arg(i))), 2);
    EXPECT_EQ(f.pdfPages(f.path("out/bad.pdf")), 1);

    const RenderRun allGood = f.run({ "--check", f.path("good0.txt"), f.path("good1.txt") });
    EXPECT_EQ(allGood.exitCode, 0) << allGood.err;
    EXPECT_EQ(QString::fromStdString(allGood.out).count("2 sheets"), 2);
}

// The reports of runs side by side come out whole, each file's lines together, however long.
TEST(RenderManyFiles, ReportsDoNotMix)
{
    RenderFixture f;
    const QStringList faults(3000, "LL x");
    QStringList files;
    for (int i = 0; i < 4; ++i)
        files << f.commandFile(QString("f%1.txt").arg(i), faults);
    const RenderRun r = f.run(QStringList { "--check" } << files);
    EXPECT_EQ(r.exitCode, 1);
    QStringList order; // the file of each line, once for each stretch of lines
    for (const QString& line : QString::fromStdString(r.out).split('\n', Qt::SkipEmptyParts)) {
        const QString file = line.left(line.indexOf(':'));
        if (order.isEmpty() || order.back() != file)
            order << file;
    }
    order.sort();
    EXPECT_EQ(order, files);
    EXPECT_EQ(QString::fromStdString(r.out).count("' x' is not a valid integer value."), 4 * 3000);
}

// %f never leads out of the directory the name points to.
TEST(RenderManyFiles, FileNamesWithoutAStem)
{
    RenderFixture f;
    ASSERT_TRUE(QDir(f.path(".")).mkpath("in/sub"));
    const QString file = f.commandFile("...txt", { "LL 10" }); // %f would be ".."
    const RenderRun r = f.run({ "-o", f.path("in/sub/%f/x.png"), file });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
        "tessaglyph-render: " + f.path("in/sub/%f/x.png").toStdString()
            + ": The file name gives no name for %f.\n");
    EXPECT_FALSE(QFile::exists(f.path("in/x.png")));
}
