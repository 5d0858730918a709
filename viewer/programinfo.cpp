/*
 * Answers a sole --help or --version with text and status 0; nullopt tells the caller that a run
 * was asked for.
 */
#include "programinfo.h"

namespace {

constexpr const char* kUsage = R"(Usage: tessaglyph FILE
Shows the drawing-command file FILE, lets you scroll, zoom, edit its lines and print it at
true size. The file is read once and never written.

  --help     show this help and exit
  --version  show the version and exit

A file named --help or --version is opened as ./--help or ./--version.
Keys, controls and the command language: man tessaglyph.
)";

} // namespace

std::optional<int> answerProgramInfo(const CommandLine& commandLine, std::ostream& out)
{
    if (commandLine.paramCount() != 1)
        return std::nullopt;
    const std::string arg = commandLine.paramStr(1);
    // The match is exact and case-sensitive: ./--help and --Help both fall through to nullopt.
    if (arg == "--help")
        out << kUsage;
    else if (arg == "--version")
        out << "tessaglyph " TESSAGLYPH_VERSION "\n";
    else
        return std::nullopt;
    // Pushes the text out of the stream's buffer before the caller gets the status.
    out.flush();
    return 0;
}
