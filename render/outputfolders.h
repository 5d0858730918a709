#pragma once
// The folders a run's outputs go to, looked at before anything is written.

#include "options.h"

#include <ostream>

// Says once for each folder of the outputs of `options` that is missing, or is not a
// folder ("tessaglyph-render: pdf: The output folder does not exist."). Returns whether
// every folder is there. Throws nothing but std::bad_alloc.
bool outputFoldersExist(const RenderOptions& options, std::ostream& errors);

// The folder part of `path`: "." for a bare name, "/" for a name in the root.
std::string folderOf(const std::string& path);
