#pragma once
// The page of both surface kinds: A4 portrait as Qt's page size gives it in pixels.

#include <cstdint>

struct PageSize {
    int32_t width = 0;
    int32_t height = 0;
};

// A4 at `dpi` device units per inch (4958 x 7017 at 600, 793 x 1123 at 96).
PageSize a4Pixels(int32_t dpi);
