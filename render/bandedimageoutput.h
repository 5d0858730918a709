#pragma once
// The page recorded by the pass and drawn in bands when a sheet ends, streamed to a PNG.

#include "outputs.h"

#include <memory>
#include <string>

std::unique_ptr<RenderOutput> openBandedImageOutput(
    const std::string& path, const std::string& file, int32_t dpi);
