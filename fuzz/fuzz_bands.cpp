// A page drawn band by band from its record against the same page drawn whole. The first
// bytes of an input choose the page (screen or printer, resolution, paper, strips, the
// rows of a band, drawing threads, face, passes, scroll offsets, the fast paths on or
// off); the rest is the command file. Every pixel of every sheet must be the same, and so
// must each pass's error and extent (see tests/bands/bandedpage.h).

#include "bandedpage.h"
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
    const BandSetup setup = bandSetupOf(input);
    const std::string faults = bandFaults(readBytes(commandsOf(input)), setup);
    if (!faults.empty())
        std::fprintf(stderr, "%s\n%s\n", setup.describe().c_str(), faults.c_str());
    FUZZ_CHECK(faults.empty());
    return 0;
}
