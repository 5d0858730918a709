/*
 * Builds trace lines as strings from labels, decimal numbers and quoted text, none ending in a
 * newline. The text parts all go through quotedText, which takes the input byte by byte and adds
 * either an escape or the character's UTF-8 form.
 */
#include "traceformat.h"

#include "ansi.h"
#include "udrawer.h"

namespace {

// Encodes one UTF-16 unit in one to three bytes; surrogate pairs are not joined. U+0416 takes two:
// 0xC0 | 0x10 and 0x80 | 0x16, which is D0 96.
void appendUtf8(std::string& out, char16_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string str(int32_t v) { return std::to_string(v); }

} // namespace

std::string quotedText(std::string_view ansi)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char ch : ansi) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control
        // character below.
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F) {
            // The two halves of the byte index the digits: a newline, 0x0A, becomes \x0a.
            out += "\\x";
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0xF]);
        } else if (b == '"' || b == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else {
            appendUtf8(out, ansiToUnicode(b));
        }
    }
    out.push_back('"');
    return out;
}

std::string passLine(int32_t pass, const DrawingSurface& s)
{
    // Any technology other than a raster printer is shown as a screen.
    const bool printer = s.deviceCaps(DeviceCap::Technology) == DT_RASPRINTER;
    return "pass " + str(pass) + " dpi " + str(s.deviceCaps(DeviceCap::LogPixelsX)) + " "
        + str(s.deviceCaps(DeviceCap::LogPixelsY)) + " offset "
        + str(s.deviceCaps(DeviceCap::PhysicalOffsetX)) + " " + str(s.deviceCaps(DeviceCap::PhysicalOffsetY))
        + (printer ? " printer" : " screen");
}

std::string errorLine(std::string_view ansiMessage) { return "error " + quotedText(ansiMessage); }

std::string stateLine(const tdrawer& d, DevicePoint pen)
{
    // The quoted buffer comes last, after the numbers.
    return "state extent " + str(d.Extent) + " margins " + str(d.LeftMargin) + " " + str(d.TopMargin)
        + " saved " + str(d.SavedPos.x) + " " + str(d.SavedPos.y) + " angle " + str(d.TextAngle) + " pen "
        + str(pen.x) + " " + str(pen.y) + " buffer " + quotedText(d.TextBuffer);
}
