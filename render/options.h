#pragma once
// The command line of tessaglyph-render.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class SurfaceKind { Screen, Printer };
enum class OutputFormat { None, Png, Pdf };

struct RenderOptions {
    std::string file;
    std::string output; // empty: no output written
    OutputFormat format = OutputFormat::None;
    SurfaceKind kind = SurfaceKind::Screen;
    bool trace = false;
    int32_t dpi = 96;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t passes = 1;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    std::string font = "Courier New";
};

inline constexpr int32_t kMaxDpi = 1200;

// What the command line asks for: a run, the help, the version, or nothing but a usage
// error (its message, without a full stop).
struct RenderRequest {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    RenderOptions options;
    std::string error;
};

// Reads the arguments after the program's name.
RenderRequest parseCommandLine(const std::vector<std::string>& args);

// The text of --help.
const char* helpText();
