#pragma once
// A drawer of its own with the whole drawing state of another (its DrawingState: command
// list, margins, saved position, text buffer, text angle, extent and device values). A pass
// on the copy leaves the original as it was.

#include "udrawer.h"

#include <memory>

std::unique_ptr<tdrawer> copyOfDrawer(const tdrawer& from);
