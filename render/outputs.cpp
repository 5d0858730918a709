#include "outputs.h"

#include "outputname.h"
#include "pagebands.h"
#include "pageimage.h"
#include "pagerecord.h"
#include "pngrows.h"
#include "printersheet.h"
#include "qprintersheet.h"
#include "surfacesize.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <vector>

namespace {

// The output name's path for a sheet, as an OutputError when it makes none.
std::string sheetPath(const OutputName& name, const std::string& file, int sheet)
{
    try {
        return name.path(file, sheet);
    } catch (const OutputNameError& e) {
        std::string message = e.what();
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
        throw OutputError(message);
    }
}

int dotsPerMeterOf(int32_t dpi) { return qRound(dpi / 0.0254); }

// Where an image's sheets are written: with %d in the name each sheet to its own file as
// it ends, else the last sheet to the name.
class ImageSheetNames {
public:
    ImageSheetNames(const std::string& path, const std::string& file)
        : m_path(path)
        , m_file(file)
    {
        if (path.empty())
            return;
        const OutputName name(path);
        if (name.perSheet())
            m_perSheet = name;
        else
            m_path = sheetPath(name, file, 1);
    }
    // The file of the sheet a new one ends; none when it is not written.
    std::optional<std::string> ended()
    {
        if (!m_perSheet)
            return std::nullopt;
        return sheetPath(*m_perSheet, m_file, m_sheet++);
    }
    // The file of the last sheet; none without a name.
    std::optional<std::string> last() const
    {
        if (m_perSheet)
            return sheetPath(*m_perSheet, m_file, m_sheet);
        if (m_path.empty())
            return std::nullopt;
        return m_path;
    }

private:
    std::string m_path;
    std::string m_file;
    std::optional<OutputName> m_perSheet;
    int m_sheet = 1;
};

// The whole page painted on one 32-bit image, written when it ends.
class ImageOutput final : public RenderOutput {
public:
    ImageOutput(const std::string& path, const std::string& file, int32_t dpi)
        : m_names(path, file)
    {
        const PageSize page = a4Pixels(dpi);
        m_image = pageImage(page.width, page.height);
        if (m_image.isNull())
            throw OutputError("Not enough memory for the image");
        m_image.setDotsPerMeterX(dotsPerMeterOf(dpi));
        m_image.setDotsPerMeterY(dotsPerMeterOf(dpi));
        m_painter.begin(&m_image);
    }
    QPainter* painter() override { return &m_painter; }
    // An image holds one sheet: the next starts blank. With %d in the name each sheet is
    // written before it is cleared.
    void newSheet(const PrinterSheet& sheet) override
    {
        if (const auto path = m_names.ended())
            write(*path);
        m_painter.resetTransform();
        m_painter.setClipping(false);
        m_painter.fillRect(m_image.rect(), Qt::white);
        prepareSheet(m_painter, sheet);
    }
    void finish() override
    {
        if (const auto path = m_names.last())
            write(*path);
        m_painter.end();
    }

private:
    // A page of this language is black on white with grey edges, so it is written as an
    // 8-bit grey PNG: the same pixels in a quarter of the data. A page with any colour
    // would keep its colour.
    void write(const std::string& path)
    {
        const QImage page = m_image.allGray() ? m_image.convertToFormat(QImage::Format_Grayscale8) : m_image;
        if (!page.save(QString::fromStdString(path), "PNG"))
            throw OutputError("Cannot write the image");
    }

    ImageSheetNames m_names;
    QImage m_image;
    QPainter m_painter;
};

// The page recorded by the pass and drawn when it ends, in bands on every core, its rows
// streamed to the PNG: the same pixels as ImageOutput's in a few bands' memory. A page
// whose brush was ever not grey is drawn twice, first to learn whether it is all grey.
class BandedImageOutput final : public RenderOutput {
public:
    BandedImageOutput(const std::string& path, const std::string& file, int32_t dpi)
        : m_names(path, file)
        , m_dotsPerMeter(dotsPerMeterOf(dpi))
    {
        const PageSize page = a4Pixels(dpi);
        m_bands = pageBands(QSize(page.width, page.height), m_dotsPerMeter);
    }
    QPainter* painter() override { return nullptr; }
    PageRecord* record() override { return &m_record; }
    int dotsPerMeter() const override { return m_dotsPerMeter; }
    void prepare(const PrinterSheet& sheet) override
    {
        m_sheet = sheet;
        m_record.setBands(recordBands(sheet, m_bands));
    }
    void newSheet(const PrinterSheet& sheet) override
    {
        if (const auto path = m_names.ended())
            write(*path);
        prepare(sheet);
    }
    void finish() override
    {
        if (const auto path = m_names.last())
            write(*path);
    }

private:
    void write(const std::string& path)
    {
        const int threads = drawingThreads(m_bands);
        const QSize page = m_bands.page;
        std::atomic<bool> colour = false;
        if (m_record.mayHoldColour()) {
            drawBands(
                m_record, m_sheet, m_bands, threads,
                [&](const QImage& band) {
                    if (!band.allGray())
                        colour = true;
                    return QImage();
                },
                [](const QImage&, int) {});
        }
        PngRows png(path, page.width(), page.height(), m_dotsPerMeter,
            colour ? PngRows::Pixels::Rgb32 : PngRows::Pixels::Grey8);
        const KeepBand keep = colour ? KeepBand([](const QImage& band) { return band.copy(); }) : greyLevels;
        drawBands(m_record, m_sheet, m_bands, threads, keep, [&](const QImage& band, int) {
            for (int y = 0; y < band.height(); ++y)
                png.write(band.constScanLine(y));
        });
        png.finish();
    }

    // The grey levels of a band whose every pixel is grey. Qt's conversion to grey keeps a
    // grey pixel's level: a channel is the level, taken in a fraction of the conversion's time.
    static QImage greyLevels(const QImage& band)
    {
        QImage grey(band.size(), QImage::Format_Grayscale8);
        if (grey.isNull())
            throw std::bad_alloc();
        for (int y = 0; y < band.height(); ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            std::transform(
                pixels, pixels + band.width(), grey.scanLine(y), [](QRgb c) { return uint8_t(qBlue(c)); });
        }
        return grey;
    }

    ImageSheetNames m_names;
    int m_dotsPerMeter;
    PageBands m_bands;
    PrinterSheet m_sheet;
    PageRecord m_record;
};

// Full-page PDF: the whole A4 sheet is the device; the unprintable strips are the caller's.
class PdfOutput final : public RenderOutput {
public:
    PdfOutput(const std::string& path, int32_t dpi)
        : m_printer(QPrinter::HighResolution)
    {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(QString::fromStdString(path));
        m_printer.setResolution(dpi);
        m_printer.setPageSize(QPageSize(QPageSize::A4));
        m_printer.setPageOrientation(QPageLayout::Portrait);
        m_printer.setFullPage(true);
        // Asked first, so that Qt's own warning about a failed begin() stays off stderr.
        if (QFile file(QString::fromStdString(path)); !file.open(QIODevice::WriteOnly))
            throw OutputError("Cannot open for writing");
        if (!m_painter.begin(&m_printer))
            throw OutputError("Cannot open for writing");
    }
    QPainter* painter() override { return &m_painter; }
    void newSheet(const PrinterSheet& sheet) override
    {
        try {
            nextSheet(m_printer, m_painter, sheet);
        } catch (const SheetError& e) {
            throw OutputError(e.what());
        }
    }
    void finish() override
    {
        if (!m_painter.end())
            throw OutputError("Cannot write the document");
    }

private:
    QPrinter m_printer;
    QPainter m_painter;
};

// One SVG file a sheet, A4 at true size: the file's own unit is the millimetre, so the
// painter turns device units into millimetres. Sheet 1 goes to the name as given (or with
// %d filled in), sheet N to the name with "-N" before its extension.
class SvgOutput final : public RenderOutput {
public:
    SvgOutput(const std::string& path, const std::string& file, int32_t dpi)
        : m_name(path)
        , m_file(file)
        , m_dpi(dpi)
    {
        begin();
    }
    QPainter* painter() override { return &m_painter; }
    void prepare(const PrinterSheet& sheet) override
    {
        prepareSheet(m_painter, sheet, QTransform::fromScale(25.4 / m_dpi, 25.4 / m_dpi));
    }
    bool wantsTextAsText() const override { return true; }
    // The next file starts with a fresh painter; the surface sets its pen, font and
    // background again, as on a printer's new page.
    void newSheet(const PrinterSheet& sheet) override
    {
        end();
        ++m_sheet;
        begin();
        prepare(sheet);
    }
    void finish() override { end(); }

private:
    std::string path() const
    {
        if (m_name.perSheet() || m_sheet == 1)
            return sheetPath(m_name, m_file, m_sheet);
        std::string first = sheetPath(m_name, m_file, 1);
        const size_t slash = first.rfind('/');
        const size_t dot = first.rfind('.');
        const size_t at
            = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? first.size() : dot;
        return first.insert(at, '-' + std::to_string(m_sheet));
    }
    void begin()
    {
        const std::string file = path();
        m_generator = std::make_unique<QSvgGenerator>();
        m_generator->setFileName(QString::fromStdString(file));
        const PageSize page = a4Pixels(m_dpi);
        m_generator->setSize(QSize(page.width, page.height));
        m_generator->setResolution(m_dpi);
        m_generator->setViewBox(QRectF(0, 0, page.width * 25.4 / m_dpi, page.height * 25.4 / m_dpi));
        m_generator->setTitle(QString::fromStdString(m_file));
        if (QFile probe(QString::fromStdString(file)); !probe.open(QIODevice::WriteOnly))
            throw OutputError("Cannot open for writing");
        if (!m_painter.begin(m_generator.get()))
            throw OutputError("Cannot open for writing");
    }
    void end()
    {
        if (m_painter.isActive() && !m_painter.end())
            throw OutputError("Cannot write the drawing");
    }

    OutputName m_name;
    std::string m_file;
    int32_t m_dpi;
    int m_sheet = 1;
    std::unique_ptr<QSvgGenerator> m_generator;
    QPainter m_painter;
};

} // namespace

void RenderOutput::prepare(const PrinterSheet& sheet) { prepareSheet(*painter(), sheet); }

std::unique_ptr<RenderOutput> openOutput(
    const RenderOptions& o, const std::string& path, const std::string& file)
{
    switch (o.format) {
    case OutputFormat::Pdf:
        return std::make_unique<PdfOutput>(sheetPath(OutputName(path), file, 1), o.dpi);
    case OutputFormat::Svg:
        return std::make_unique<SvgOutput>(path, file, o.dpi);
    case OutputFormat::Png:
    case OutputFormat::None:
        break;
    }
    if (o.wholePage)
        return std::make_unique<ImageOutput>(path, file, o.dpi);
    return std::make_unique<BandedImageOutput>(path, file, o.dpi);
}

std::unique_ptr<RenderOutput> openOutput(const RenderOptions& o) { return openOutput(o, o.output, o.file); }
