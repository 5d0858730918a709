#pragma once
// The sheets drawn on a PDF printer, one page each.

#include "outputs.h"

#include <memory>
#include <string>

std::unique_ptr<RenderOutput> openPdfOutput(const std::string& path, int32_t dpi);
