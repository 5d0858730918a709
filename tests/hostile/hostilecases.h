#pragma once
// The hostile inputs, shared by the tests on the recording surface and on the Qt surface.

#include <string>
#include <vector>

// Whole files that are not command files: random bytes, text in other encodings, the
// start of an executable. The same bytes every run.
struct GarbageFile {
    const char* name;
    std::string bytes;
};
std::vector<GarbageFile> garbageFiles();

// A command list and the error box text its pass ends with (empty: it goes through).
struct CommandCase {
    std::string name;
    std::vector<std::string> lines;
    std::string boxText;
};

// Numbers at and past the ends of the 32-bit range, in every command that takes one.
std::vector<CommandCase> absurdNumberCases();

// A TT of 300 characters (250 are taken) at each of a range of angles and sizes,
// written at 10 mm, 20 mm.
std::vector<CommandCase> rotatedTextCases();

// BT with 1200 characters (1000 are taken), then 1001 times TB 1, at 10 mm, 20 mm.
std::vector<std::string> bufferDrainLines();

// 'a' to 'z' over and over, so that a piece shows where it came from.
std::string alphabetRun(size_t length);
