#pragma once
// The page the peer benchmarks draw, the same in every form it is written in (command
// file, PostScript, HP-GL) and in the limit program, which draws it from memory.
//
// Ten primitives make a group: the pen is placed at a point of a grid over an A4 page,
// draws a square and a half of 5 mm sides (nine lines) and writes a label where the last
// line ends. Distances are whole millimetres from the page's top-left corner.

#include <array>
#include <cstdio>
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

// The ledger: a report as users have them, where nothing is drawn over anything. Each sheet
// has a title, then kLedgerGroups groups of kLedgerGroupRows rows, each row one text line of
// kLedgerColumns characters at kLabelPoints; a rule above each group and one below the last,
// and kLedgerRules column rules down the table, clear of the text. Rows are kLedgerRowMm
// apart, groups kLedgerGroupMm: a 10-point cell is 4 mm tall, so no cell reaches a rule.
inline constexpr int kLedgerGroups = 8;
inline constexpr int kLedgerGroupRows = 6;
inline constexpr int kLedgerColumns = 70;
inline constexpr int kLedgerTitlePoints = 14;
inline constexpr int kLedgerLeftMm = 20; // the rows' pen; 70 characters reach 175 mm
inline constexpr int kLedgerTitleMm = 15;
inline constexpr int kLedgerTopMm = 30; // the first rule
inline constexpr int kLedgerRowMm = 5;
inline constexpr int kLedgerGroupMm = 32;
inline constexpr int kLedgerRuleFromMm = 17;
inline constexpr int kLedgerRuleToMm = 199;
inline constexpr std::array<int, 5> kLedgerRules = { 17, 178, 185, 192, 199 };

inline int ledgerRuleMm(int group) { return kLedgerTopMm + group * kLedgerGroupMm; }
inline int ledgerRowMm(int group, int row) { return ledgerRuleMm(group) + 1 + row * kLedgerRowMm; }
inline int ledgerBottomMm() { return ledgerRuleMm(kLedgerGroups); }

// Row `r` of the whole report: a date, an account, words and an amount, 70 characters.
inline std::string ledgerRow(long r)
{
    static constexpr const char* kWords[] = { "invoice", "payment", "credit note", "transfer", "interest",
        "fees", "refund", "balance carried", "cash sale", "adjustment" };
    char head[32];
    std::snprintf(
        head, sizeof head, "%02ld.%02ld.1994 %06ld ", 1 + r % 28, 1 + r / 28 % 12, 100000 + r * 37 % 900000);
    std::string text = head;
    for (long w = r; text.size() < size_t(kLedgerColumns - 14); w += 3)
        text += std::string(kWords[w % 10]) + ' ';
    text.resize(size_t(kLedgerColumns - 14), ' ');
    char amount[16];
    std::snprintf(amount, sizeof amount, "%14.2f", double(r * 7919 % 1000000) / 100);
    return text + amount;
}

inline std::string ledgerTitle(long sheet) { return "GENERAL LEDGER  sheet " + std::to_string(sheet + 1); }

// The font the labels are drawn in and its size.
inline constexpr const char* kFace = "Courier New";
inline constexpr int kLabelPoints = 10;

} // namespace benchpage
