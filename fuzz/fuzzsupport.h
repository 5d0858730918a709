#pragma once
// Helpers shared by the fuzz targets.

#include "commandlist.h"

class DrawingSurface;
class tdrawer;

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Ends the run with a message when a property does not hold; libFuzzer then keeps the input.
[[noreturn]] void fuzzFailure(const char* what, const char* file, int line);
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : fuzzFailure(#cond, __FILE__, __LINE__))

// A hash of the input that seeds a target's own choices, so that one input always runs
// the same way and a saved finding reproduces.
uint64_t inputSeed(std::string_view bytes);

// The command list the reader makes of `bytes`, fed in one piece.
CommandList readBytes(std::string_view bytes);

// Whether `list` holds exactly `expected`, in order.
bool sameEntries(const CommandList& list, const std::vector<std::string>& expected);

// Reads `bytes` into the drawer's command list and sets its scroll offsets from the
// input's seed: each 0 half the time, otherwise any offset the scroll bars can give (0 to
// the extent, which may be the largest 32-bit value).
void loadDrawer(tdrawer& drawer, std::string_view bytes);

// One render pass; the message of its EConvertError, or the empty text when it went
// through. Any other exception ends the run as a finding.
std::string passError(tdrawer& drawer, DrawingSurface& surface);
