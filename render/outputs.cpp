#include "outputs.h"

#include "printersheet.h"
#include "surfacesize.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {

class ImageOutput final : public RenderOutput {
public:
    ImageOutput(const std::string& path, int32_t dpi)
        : m_path(path)
    {
        const PageSize page = a4Pixels(dpi);
        m_image = QImage(page.width, page.height, QImage::Format_RGB32);
        if (m_image.isNull())
            throw OutputError("Not enough memory for the image");
        const int dotsPerMeter = qRound(dpi / 0.0254);
        m_image.setDotsPerMeterX(dotsPerMeter);
        m_image.setDotsPerMeterY(dotsPerMeter);
        m_image.fill(Qt::white);
        m_painter.begin(&m_image);
    }
    QPainter& painter() override { return m_painter; }
    // An image holds one sheet: the next starts blank.
    void newSheet(const PrinterSheet& sheet) override
    {
        m_painter.resetTransform();
        m_painter.setClipping(false);
        m_painter.fillRect(m_image.rect(), Qt::white);
        prepareSheet(m_painter, sheet);
    }
    // A page of this language is black on white with grey edges, so it is written as an
    // 8-bit grey PNG: the same pixels in a quarter of the data. A page with any colour
    // would keep its colour.
    void finish() override
    {
        m_painter.end();
        if (m_path.empty())
            return;
        const QImage page = m_image.allGray() ? m_image.convertToFormat(QImage::Format_Grayscale8) : m_image;
        if (!page.save(QString::fromStdString(m_path), "PNG"))
            throw OutputError("Cannot write the image");
    }

private:
    std::string m_path;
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

} // namespace

std::unique_ptr<RenderOutput> openOutput(const RenderOptions& o)
{
    if (o.format == OutputFormat::Pdf)
        return std::make_unique<PdfOutput>(o.output, o.dpi);
    return std::make_unique<ImageOutput>(o.output, o.dpi);
}
