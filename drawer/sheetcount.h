#pragma once
// The sheets a printer pass over a command list would give, counted without a pass: one,
// and one more for each FF that is not the last entry, up to the first entry that stops
// the pass. On the screen those sheets are drawn over one another.

#include "commandlist.h"

#include <cstddef>

size_t printedSheets(const CommandList& lines);
