#include "bandedimageoutput.h"

#include "pagebands.h"
#include "pagerecord.h"
#include "pngrows.h"
#include "printersheet.h"
#include "sheetnames.h"
#include "surfacesize.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <new>

namespace {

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

} // namespace

std::unique_ptr<RenderOutput> openBandedImageOutput(
    const std::string& path, const std::string& file, int32_t dpi)
{
    return std::make_unique<BandedImageOutput>(path, file, dpi);
}
