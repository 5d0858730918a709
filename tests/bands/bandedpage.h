#pragma once
// A page drawn by the render pass on the whole of its image, and the same pass recorded and
// drawn again band by band: the bands must give every pixel of every sheet exactly, and the
// pass the same error and state. The table tests and the differential fuzz target both
// draw their pages here.

#include "commandlist.h"
#include "setupbytes.h"

#include <QSize>

#include <string>
#include <string_view>

// How a banded page is set up.
struct BandSetup {
    bool printer = false; // a printer's sheets (FF starts one) or a screen's page
    int dpi = 96;
    QSize paper = QSize(160, 120); // device units
    QMargins strips {}; // a printer's unprintable strips
    int rows = 16; // in each band
    int threads = 1;
    const char* face = "Courier New";
    int passes = 1;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    bool fastPaths = true; // off: both drawings draw as plain painter calls would

    std::string describe() const;
};

// The set-up that the first bytes of `input` choose (see setupbytes.h).
BandSetup bandSetupOf(std::string_view input);

// How the banded drawing differs from the whole page's: empty when it does not.
std::string bandFaults(const CommandList& lines, const BandSetup& setup);
