#pragma once
// The sheets drawn as SVG files, one a sheet, A4 at true size.

#include "outputs.h"

#include <memory>
#include <string>

std::unique_ptr<RenderOutput> openSvgOutput(const std::string& path, const std::string& file, int32_t dpi);
