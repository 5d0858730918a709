#include "bandedimageoutput.h"

#include "outputfile.h"
#include "pagebands.h"
#include "pagerecord.h"
#include "pngrows.h"
#include "printersheet.h"
#include "sheetnames.h"
#include "sheetwriter.h"
#include "spareimages.h"
#include "surfacesize.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// A stream of its own on `file`, for libpng, which closes it.
std::FILE* streamOf(const OutputFile& file, const std::string& path)
{
    const int fd = ::dup(file.fd());
    std::FILE* stream = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!stream) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        throwFileError(path, error);
    }
    return stream;
}

// The page recorded by the pass and drawn when it ends, in bands on every core, its rows
// streamed to the PNG: the same pixels as ImageOutput's in a few bands' memory. A page
// whose brush was ever not grey is drawn twice, first to learn whether it is all grey.
// A sheet is drawn and written while the pass records the next; its file is opened before
// the pass goes on, so that a file that cannot be made stops the pass at that sheet.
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
        if (const auto path = m_names.ended()) {
            m_writer.wait();
            auto file = std::make_shared<OutputFile>(*path);
            m_written = std::move(m_record);
            m_writtenSheet = m_sheet;
            m_writer.start([this, file, name = *path] { write(*file, name, m_written, m_writtenSheet); });
        }
        prepare(sheet);
    }
    void finish() override
    {
        m_writer.wait();
        if (const auto path = m_names.last()) {
            OutputFile file(*path);
            write(file, *path, m_record, m_sheet);
        }
    }

private:
    void write(OutputFile& file, const std::string& path, const PageRecord& record, const PrinterSheet& sheet)
    {
        if (!m_threads)
            m_threads = std::make_unique<BandThreads>(m_bands, drawingThreads(m_bands));
        const QSize page = m_bands.page;
        std::atomic<bool> colour = false;
        if (record.mayHoldColour()) {
            m_threads->draw(
                record, sheet,
                [&](const QImage& band) {
                    if (!band.allGray())
                        colour = true;
                    return QImage();
                },
                [](const QImage&, int) {});
        }
        PngRows png(streamOf(file, path), path, page.width(), page.height(), m_dotsPerMeter,
            colour ? PngRows::Pixels::Rgb32 : PngRows::Pixels::Grey8);
        const KeepBand keep = [&](const QImage& band) { return colour ? copied(band) : greyLevels(band); };
        m_threads->draw(record, sheet, keep, [&](const QImage& band, int) {
            for (int y = 0; y < band.height(); ++y)
                png.write(band.constScanLine(y));
            m_spare.giveBack(band);
        });
        png.finish();
        file.close();
    }

    // The grey levels of a band whose every pixel is grey. Qt's conversion to grey keeps a
    // grey pixel's level: a channel is the level, taken in a fraction of the conversion's time.
    QImage greyLevels(const QImage& band)
    {
        QImage grey = m_spare.take(band.size(), QImage::Format_Grayscale8);
        for (int y = 0; y < band.height(); ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            std::transform(
                pixels, pixels + band.width(), grey.scanLine(y), [](QRgb c) { return uint8_t(qBlue(c)); });
        }
        return grey;
    }

    QImage copied(const QImage& band)
    {
        QImage copy = m_spare.take(band.size(), band.format());
        for (int y = 0; y < band.height(); ++y)
            std::copy_n(band.constScanLine(y), band.bytesPerLine(), copy.scanLine(y));
        return copy;
    }

    ImageSheetNames m_names;
    int m_dotsPerMeter;
    PageBands m_bands;
    PrinterSheet m_sheet;
    PageRecord m_record;
    PageRecord m_written; // the sheet being written
    PrinterSheet m_writtenSheet;
    SpareImages m_spare;
    std::unique_ptr<BandThreads> m_threads; // for every sheet of the run
    SheetWriter m_writer; // the first to stop
};

} // namespace

std::unique_ptr<RenderOutput> openBandedImageOutput(
    const std::string& path, const std::string& file, int32_t dpi)
{
    return std::make_unique<BandedImageOutput>(path, file, dpi);
}
