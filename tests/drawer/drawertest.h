#pragma once
// Helpers shared by the drawer tests: filling a command list, running a pass on a
// recording surface and reading back what the pass drew after its fixed start.

#include "recordingsurface.h"
#include "udrawer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Replaces the drawer's command list with `lines`, unfiltered and unconverted, as the
// editor does.
void setLines(tdrawer& drawer, const std::vector<std::string>& lines);

// The entries of a command list as strings.
std::vector<std::string> entries(const CommandList& lines);

// The calls every pass starts with: clear to white, pen to the origin, pen width 2.
std::vector<SurfaceCall> passStart(DevicePoint origin, DeviceRect clip = RecordingSurface::Device {}.clip);

// The calls of the last pass on `surface` after its start (the first four calls).
std::vector<SurfaceCall> drawnAfterStart(const RecordingSurface& surface);

// Gives `drawer` the command list `lines` and runs one pass on a fresh 96 dpi screen,
// which it returns.
RecordingSurface passOnScreen(tdrawer& drawer, const std::vector<std::string>& lines);

// Runs one pass of `lines` on a fresh 96 dpi screen and returns what it drew after its start.
std::vector<SurfaceCall> drawOnScreen(const std::vector<std::string>& lines);

// One row of a table of passes: a command list and the calls its pass on a 96 dpi screen
// makes after the start.
struct ScreenPassRow {
    const char* name;
    std::vector<std::string> lines;
    std::vector<SurfaceCall> drawn;
};

// Runs each row on a fresh drawer and compares what it drew.
void expectDrawnOnScreen(const std::vector<ScreenPassRow>& rows);

// Makes `surface` the drawer's current surface with its device values, as the start of a
// pass does, without clearing it; puts its pen at `pen` and forgets that call. For tests
// that call pen operations one by one.
void attach(tdrawer& drawer, RecordingSurface& surface, DevicePoint pen = {});
