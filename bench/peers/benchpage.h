#pragma once
// The page the peer benchmarks draw, the same in every form it is written in (command
// file, PostScript, HP-GL) and in the limit program, which draws it from memory.
//
// Ten primitives make a group: the pen is placed at a point of a grid over an A4 page,
// draws a square and a half of 5 mm sides (nine lines) and writes a label where the last
// line ends. Distances are whole millimetres from the page's top-left corner.

#include <array>
#include <string>

namespace benchpage {

inline constexpr int kSideMm = 5;
inline constexpr long kPrimitivesPerGroup = 10;

// A line's direction as the command file writes it: LL right, LD down, LR left, LU up.
// The tables of mnemonics (pagecommands.cpp) and procedures (pagepostscript.cpp) follow
// this order.
enum class Step { Right, Down, Left, Up };
inline constexpr std::array<Step, 9> kSteps = { Step::Right, Step::Down, Step::Left, Step::Up, Step::Right,
    Step::Down, Step::Left, Step::Up, Step::Right };

struct Group {
    int xMm;
    int yMm;
    std::string label;
};

inline long groupCount(long primitives) { return primitives / kPrimitivesPerGroup; }

inline Group group(long i)
{
    return { int(10 + (i * 7) % 180), int(10 + (i * 13) % 270), "Text " + std::to_string(i % 1000) };
}

// The moves of a step in millimetres, x to the right and y downward.
inline int stepXMm(Step s) { return s == Step::Right ? kSideMm : s == Step::Left ? -kSideMm : 0; }
inline int stepYMm(Step s) { return s == Step::Down ? kSideMm : s == Step::Up ? -kSideMm : 0; }

// The big-glyph page: at kBigGlyphPoints, kBigGlyphLabels labels of kBigGlyphCount 'W's,
// each written at the page's top-left corner with the pen staying there.
inline constexpr int kBigGlyphPoints = 400;
inline constexpr int kBigGlyphLabels = 10000;
inline constexpr int kBigGlyphCount = 250;

// The form page: ten primitives a group as well, each placed as form programs place them.
// A group is a box of four dividers (top, bottom, left, right), each line placed with XP
// and YP, and six field labels in it, each placed with XP on the line the pen is on: 24
// lines of the command file for 10 primitives.
inline constexpr int kFormBoxWidthMm = 42;
inline constexpr int kFormBoxHeightMm = 6;
inline constexpr int kFormFields = 6;
inline constexpr int kFormFieldMm = 7;

// The text-heavy page: one label a primitive, placed with XP and YP, of 20 to 60
// characters at 6 to 24 points; every tenth is turned, TD then TT.
struct TextLabel {
    int xMm;
    int yMm;
    int points;
    int degrees; // 0: written across
    std::string text;
};

inline TextLabel textLabel(long i)
{
    static constexpr const char* kWords[]
        = { "account", "balance", "invoice", "total", "payment", "ledger", "entry", "credit", "debit",
              "amount", "period", "customer", "reference", "quantity", "carried", "forward" };
    const size_t length = size_t(20 + (i * 17) % 41);
    std::string text;
    for (long w = i; text.size() < length; w += 7)
        text += std::string(kWords[w % 16]) + ' ';
    text.resize(length);
    const int degrees = i % 10 == 9 ? (i % 20 == 9 ? 90 : 270) : 0;
    return { int(10 + (i * 7) % 180), int(10 + (i * 13) % 270), int(6 + (i * 5) % 19), degrees, text };
}

// The font the labels are drawn in and its size.
inline constexpr const char* kFace = "Courier New";
inline constexpr int kLabelPoints = 10;

} // namespace benchpage
