#include "outputs.h"

#include "outputname.h"
#include "pageimage.h"
#include "qprintersheet.h"
#include "surfacesize.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTransform>

#include <cctype>
#include <optional>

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

class ImageOutput final : public RenderOutput {
public:
    ImageOutput(const std::string& path, const std::string& file, int32_t dpi)
        : m_path(path)
        , m_file(file)
    {
        if (!path.empty()) {
            const OutputName name(path);
            if (name.perSheet())
                m_perSheet = name;
            else
                m_path = sheetPath(name, file, 1);
        }
        const PageSize page = a4Pixels(dpi);
        m_image = pageImage(page.width, page.height);
        if (m_image.isNull())
            throw OutputError("Not enough memory for the image");
        const int dotsPerMeter = qRound(dpi / 0.0254);
        m_image.setDotsPerMeterX(dotsPerMeter);
        m_image.setDotsPerMeterY(dotsPerMeter);
        m_painter.begin(&m_image);
    }
    QPainter& painter() override { return m_painter; }
    // An image holds one sheet: the next starts blank. With %d in the name each sheet is
    // written before it is cleared.
    void newSheet(const PrinterSheet& sheet) override
    {
        if (m_perSheet)
            write(sheetPath(*m_perSheet, m_file, m_sheet++));
        m_painter.resetTransform();
        m_painter.setClipping(false);
        m_painter.fillRect(m_image.rect(), Qt::white);
        prepareSheet(m_painter, sheet);
    }
    void finish() override
    {
        if (m_perSheet) {
            write(sheetPath(*m_perSheet, m_file, m_sheet));
        } else if (!m_path.empty()) {
            write(m_path);
        }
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

    std::string m_path;
    std::string m_file;
    std::optional<OutputName> m_perSheet;
    int m_sheet = 1;
    QImage m_image;
    QPainter m_painter;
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
    QPainter& painter() override { return m_painter; }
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
    QPainter& painter() override { return m_painter; }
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

void RenderOutput::prepare(const PrinterSheet& sheet) { prepareSheet(painter(), sheet); }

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
    return std::make_unique<ImageOutput>(path, file, o.dpi);
}

std::unique_ptr<RenderOutput> openOutput(const RenderOptions& o) { return openOutput(o, o.output, o.file); }
