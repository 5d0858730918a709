// The fast paths against Qt's own drawing. The first bytes of an input choose how the page
// lies on its device (screen or printer, resolution, strips, scroll offsets, device pixel
// ratio, image format, the painter moved by whole or half pixels, a clip box narrower than
// the page, passes, brush); the rest is the command file. The page is drawn with every fast
// path off, without the glyph images, and with all of them: the first two must give the
// same bits, the glyph images Qt's pixels within their tolerance, and all three the same
// trace and error (see tests/fastpaths/fastpathpage.h).

#include "fastpathpage.h"
#include "fuzzqtapp.h"
#include "fuzzsupport.h"

#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const PageSetup setup = setupOf(input);
    const std::string faults = fastPathFaults(readBytes(commandsOf(input)), setup);
    if (!faults.empty())
        std::fprintf(stderr, "%s\n%s\n", setup.describe().c_str(), faults.c_str());
    FUZZ_CHECK(faults.empty());
    return 0;
}
