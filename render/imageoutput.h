#pragma once
// The whole page painted on one image, written as PNG when a sheet ends.

#include "outputs.h"

#include <memory>
#include <string>

std::unique_ptr<RenderOutput> openImageOutput(const std::string& path, const std::string& file, int32_t dpi);
