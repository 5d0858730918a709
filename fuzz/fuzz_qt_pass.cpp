// The whole pass on the Qt surface: the reader, then Draw with a QPainter on a small
// image, first as a screen, then as a printer of 600 dpi whose sheets are images too.
// Whatever the file asks for (font sizes, angles, coordinates far outside), the surface
// must draw it or leave it out, within the time limit; a pass may stop only with
// EConvertError, and then with the same message in both passes.

#include "fuzzqtapp.h"
#include "fuzzsupport.h"
#include "qpaintersurface.h"
#include "udrawer.h"

#include <QImage>
#include <QPainter>

#include <string>

namespace {

std::string screenPass(tdrawer& drawer)
{
    QImage image(64, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterSurface surface(painter, SurfaceDevice {}, image.rect(), QColor(Qt::lightGray));
    surface.setStartFont(QStringLiteral("Courier New"), -13);
    return passError(drawer, surface);
}

// A printer with an unprintable strip, each new sheet a fresh image.
std::string printerPass(tdrawer& drawer)
{
    QImage sheet(80, 112, QImage::Format_RGB32);
    QPainter painter(&sheet);
    SurfaceDevice device { 600, 600, 20, 24, DT_RASPRINTER, 600 };
    QPainterSurface surface(
        painter, device, sheet.rect(), QColor(Qt::white), [&sheet] { sheet.fill(Qt::white); });
    surface.setStartFont(QStringLiteral("Courier New"), -83);
    return passError(drawer, surface);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tdrawer drawer;
    loadDrawer(drawer, std::string_view(reinterpret_cast<const char*>(data), size));

    const std::string screenError = screenPass(drawer);
    const std::string printerError = printerPass(drawer);
    FUZZ_CHECK(screenError == printerError);
    return 0;
}
