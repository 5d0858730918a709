#pragma once
// The lines of the trace that are not surface operations, and the quoting of text.
// docs/trace.md describes the format; keep the two in step.

#include "surface.h"

#include <string>
#include <string_view>

class tdrawer;

// Code page 1251 text as the trace shows it: in double quotes, as UTF-8, with \" and \\,
// and \xNN (two lower-case hex digits) for the bytes below 0x20 and 0x7F.
std::string quotedText(std::string_view ansi);

// "pass N dpi X Y offset X Y screen|printer", from the surface's device values.
std::string passLine(int32_t pass, const DrawingSurface& surface);

// "error "MESSAGE"": the error that ended the pass, without the error box's full stop.
std::string errorLine(std::string_view ansiMessage);

// "state extent E margins L T saved X Y angle A pen X Y buffer "S"", which closes a pass.
std::string stateLine(const tdrawer& drawer, DevicePoint pen);
