#include "pdfoutput.h"

#include "printersheet.h"
#include "qprintersheet.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {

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

} // namespace

std::unique_ptr<RenderOutput> openPdfOutput(const std::string& path, int32_t dpi)
{
    return std::make_unique<PdfOutput>(path, dpi);
}
