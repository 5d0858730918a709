#pragma once
// The command line of tessaglyph-render.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class SurfaceKind { Screen, Printer };
enum class OutputFormat { None, Png, Pdf, Svg };
enum class CheckLevel { Off, Errors, All };
enum class CheckFormat { Text, Json };

struct RenderOptions {
    std::vector<std::string> files; // the command files; "-" is standard input
    std::string file; // the command file of this run: the first of `files`
    std::string output; // empty: no output written; "-": standard output; may hold %d, %f
    OutputFormat format = OutputFormat::None;
    CheckLevel check = CheckLevel::Off;
    CheckFormat checkFormat = CheckFormat::Text;
    int32_t timeoutSeconds = 0; // 0: none
    int32_t maxMemoryMb = 0; // 0: none
    std::string report; // empty: none; "-": standard output; else a file the lines are added to
    bool print = false;
    std::string printer; // empty: the system's default printer
    int32_t copies = 1;
    SurfaceKind kind = SurfaceKind::Screen;
    bool trace = false;
    int32_t dpi = 96;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t passes = 1;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    std::string font = "Courier New";
    // A PNG page painted whole on one image, as the banded page's reference; no option sets it.
    bool wholePage = false;
};

// A PNG page is drawn in bands, so its memory does not grow with the resolution.
inline constexpr int32_t kMaxDpi = 2400;
// The exit statuses of a file's run that a limit ended.
inline constexpr int kExitTimeout = 3;
inline constexpr int kExitMemory = 4;
// CUPS takes at most this many copies unless its MaxCopies says otherwise.
inline constexpr int32_t kMaxCopies = 9999;

// The name standing for standard input as FILE and standard output as the output.
inline constexpr const char* kStdStream = "-";

// What the command line asks for: a run, the help, the version, or nothing but a usage
// error (its message, without a full stop).
struct RenderRequest {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    RenderOptions options;
    std::string error;
    // The arguments without the command files: with one file after "--" they make the
    // command line of the run of that file alone.
    std::vector<std::string> optionArgs;
};

// Reads the arguments after the program's name.
RenderRequest parseCommandLine(const std::vector<std::string>& args);

// The text of --help.
const char* helpText();
