// The whole pass on any file: the reader, then Draw on a screen and then on a printer,
// with scroll offsets taken from the input. A pass may stop only with EConvertError,
// and then with the same message in both passes; the state stays within its bounds.

#include "fuzzsupport.h"
#include "recordingsurface.h"
#include "udrawer.h"

#include <string>

namespace {

void checkTextLengths(const RecordingSurface& surface)
{
    for (const SurfaceCall& call : surface.calls) {
        if (call.kind == SurfaceCall::Kind::Text)
            FUZZ_CHECK(call.text.size() <= 1000);
        if (call.kind == SurfaceCall::Kind::RotatedText)
            FUZZ_CHECK(call.text.size() <= 250);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tdrawer drawer;
    loadDrawer(drawer, std::string_view(reinterpret_cast<const char*>(data), size));

    RecordingSurface screen = RecordingSurface::screen(96);
    const std::string screenError = passError(drawer, screen);
    const int32_t screenExtent = drawer.Extent;
    checkTextLengths(screen);

    RecordingSurface printer = RecordingSurface::printer(600, 100, 120);
    const std::string printerError = passError(drawer, printer);
    checkTextLengths(printer);

    FUZZ_CHECK(screenError == printerError);
    FUZZ_CHECK(screenExtent >= 0 && drawer.Extent >= screenExtent);
    FUZZ_CHECK(drawer.TextBuffer.size() <= 1000);
    return 0;
}
