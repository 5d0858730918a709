#pragma once
// The sheets drawn on a PDF printer, one page each.

#include "outputs.h"

#include <ctime>
#include <memory>
#include <string>

// A PDF at `path` whose dates are `when`.
std::unique_ptr<RenderOutput> openPdfOutput(const std::string& path, int32_t dpi, std::time_t when);
