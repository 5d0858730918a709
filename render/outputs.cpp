/*
 * Chooses the output that fits the options' format and opens it; the passes then draw through the
 * RenderOutput returned, which the caller owns.
 */
#include "outputs.h"

#include "bandedimageoutput.h"
#include "documenttime.h"
#include "imageoutput.h"
#include "outputname.h"
#include "pdfoutput.h"
#include "printersheet.h"
#include "sheetnames.h"
#include "svgoutput.h"

void RenderOutput::prepare(const PrinterSheet& sheet) { prepareSheet(*painter(), sheet); }

std::unique_ptr<RenderOutput> openOutput(
    const RenderOptions& options, const std::string& path, const std::string& file)
{
    switch (options.format) {
    case OutputFormat::Pdf:
        // The PDF opener gets a path already made for sheet 1, while the others get the pattern
        // and the file.
        return openPdfOutput(sheetPath(OutputName(path), file, 1), options.dpi, documentTime(options.file));
    case OutputFormat::Svg:
        return openSvgOutput(path, file, options.dpi);
    case OutputFormat::Png:
    // Without a format an image is still opened, so that the passes have something to draw on.
    case OutputFormat::None:
        break;
    }
    if (options.wholePage)
        return openImageOutput(path, file, options.dpi);
    return openBandedImageOutput(path, file, options.dpi);
}

std::unique_ptr<RenderOutput> openOutput(const RenderOptions& options)
{
    return openOutput(options, options.output, options.file);
}
