#pragma once
// Record steps as values to compare and print: a failing test shows the sequences.

#include "recordops.h"

#include <ostream>
#include <string>

std::ostream& operator<<(std::ostream& out, const RecordStep& step);
