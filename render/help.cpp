/*
 * Composes the --help text from two fixed blocks with the option table's rows between them, so a
 * row added to the table appears here without an edit. Each row becomes an indented name column
 * and a help column at kHelpColumn. The result is built once and handed out as a C string.
 */
#include "options.h"

#include "optiontable.h"

#include <string>

namespace {

// The column where the options' help starts.
constexpr size_t kHelpColumn = 22;

// The text ends in a line feed so that the first option row starts on a line of its own.
constexpr const char* kBeforeOptions = R"(Usage: tessaglyph-render [OPTIONS] FILE...

Reads the drawing-command file FILE exactly as the viewer does (same reader, same
filters, same code-page conversion), runs the render pass on a real Qt surface and
writes the result. FILE - is standard input.

Options:
)";

constexpr const char* kAfterOptions = R"(
Several FILEs are converted side by side, one run per core; the output name must
hold %f, and no two files may give the same name. A failed file does not stop the
others.

The surface is an A4 portrait page as Qt's page size A4 gives it at the resolution
(793 x 1123 at 96 dpi, 4958 x 7017 at 600 dpi), white before the first pass.

Examples:
  tessaglyph-render --check=all page.txt
  tessaglyph-render -o page.svg page.txt
  tessaglyph-render -o 'sheet-%03d.png' page.txt
  tessaglyph-render --print --printer office --copies 2 page.txt
  generator | tessaglyph-render -o - --format pdf - > page.pdf
  mkdir -p out && tessaglyph-render -o 'out/%f.pdf' *.txt

Exit status: 0 when every pass ran; 1 when FILE could not be read, a pass raised an
error, the output could not be written or the printer refused (the message goes to
stderr as "tessaglyph-render: FILE: MESSAGE.", FILE being the output file that could
not be written, with the system's reason, or its folder when that is missing); 2 on
bad usage. With several FILEs, the worst status of them. Nothing but these messages
goes to stderr.
)";

// An option's name and value in the first column, its help in the second; a name too
// wide for the column has its help start on the next line.
std::string optionLines(const OptionRow& row)
{
    std::string lines = "  ";
    // Four spaces take the place of "-o, ", so long names line up whether or not there is a short
    // one.
    lines += row.shortName != nullptr ? std::string(row.shortName) + ", " : "    ";
    lines += row.longName;
    if (row.valueName != nullptr)
        lines += std::string(" ") + row.valueName;
    // At least two spaces must part the columns: a first column of 20 characters is padded to 22,
    // one of 21 sends the help to the next line.
    if (lines.size() + 2 <= kHelpColumn)
        lines.resize(kHelpColumn, ' ');
    else
        lines += "\n" + std::string(kHelpColumn, ' ');
    const std::string help = row.help;
    for (size_t start = 0; start < help.size();) {
        // Each help text has to end in a line feed: with none left to find, npos + 1 wraps to 0
        // and the loop would start over.
        const size_t end = help.find('\n', start) + 1;
        // The first help line follows the name column, already padded; later ones need their own
        // indent.
        if (start > 0)
            lines += std::string(kHelpColumn, ' ');
        lines += help.substr(start, end - start);
        start = end;
    }
    return lines;
}

std::string composeHelp()
{
    std::string text = kBeforeOptions;
    for (const OptionRow& row : optionTable())
        text += optionLines(row);
    return text + kAfterOptions;
}

} // namespace

const char* helpText()
{
    // A static keeps the text alive after the return, so the pointer stays valid, and later calls
    // give the same one.
    static const std::string text = composeHelp();
    return text.c_str();
}
