#include "imageoutput.h"

#include "outputfile.h"
#include "pageimage.h"
#include "printersheet.h"
#include "sheetnames.h"
#include "surfacesize.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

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
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !page.save(&buffer, "PNG"))
            throw OutputError(path, "Cannot make the image");
        OutputFile file(path);
        file.write(std::string_view(png.constData(), static_cast<size_t>(png.size())));
        file.close();
    }

    ImageSheetNames m_names;
    QImage m_image;
    QPainter m_painter;
};

} // namespace

std::unique_ptr<RenderOutput> openImageOutput(const std::string& path, const std::string& file, int32_t dpi)
{
    return std::make_unique<ImageOutput>(path, file, dpi);
}
