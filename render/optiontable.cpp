/*
 * Ties each option to the code that takes it in: findOption picks a row of kOptions by the name
 * typed, and the row's reader puts the value into RenderOptions and returns the action asked for.
 * A bad value ends in a UsageError thrown out of the reader. Several readers also set a flag in
 * OptionsSeen, because a stored value can equal the default and then does not tell whether the
 * option was given. The readers do not look at one another's fields, so they set no order among
 * the options.
 */
#include "optiontable.h"

#include "optionarg.h"

#include <string>
#include <tuple>

namespace {

using Action = RenderRequest::Action;

// One reader an option: it takes the option's value, if any, into the options.

Action readOutput(OptionArg& arg, RenderOptions& options, OptionsSeen&)
{
    // The name is kept as typed; %d and %f are not looked at here but when an OutputName is made
    // from it.
    options.output = arg.value();
    return Action::Run;
}

Action readFormat(OptionArg& arg, RenderOptions& options, OptionsSeen& seen)
{
    const std::string format = arg.value();
    // OutputFormat::Svg has no word here: the option names the format for standard output, and an
    // SVG output is one file per sheet.
    if (format != "png" && format != "pdf")
        throw UsageError("invalid value '" + format + "' for --format (png or pdf)");
    // The test above leaves two words, so what is not png is pdf. A third format needs a change in
    // both places.
    options.format = format == "png" ? OutputFormat::Png : OutputFormat::Pdf;
    seen.format = true;
    return Action::Run;
}

// --check, or --check=all.
Action readCheck(OptionArg& arg, RenderOptions& options, OptionsSeen&)
{
    // The level is optional, so only a value attached to the option itself is asked for. In
    // "--check form.txt" the next argument is a command file and must not be taken as the level.
    const auto& level = arg.inlineValue();
    if (level && *level != "all")
        throw UsageError("invalid value '" + *level + "' for --check (only --check=all)");
    // --check gives Errors and --check=all gives All; --check=errors has already thrown.
    options.check = level ? CheckLevel::All : CheckLevel::Errors;
    return Action::Run;
}

Action readCheckFormat(OptionArg& arg, RenderOptions& options, OptionsSeen& seen)
{
    const std::string format = arg.value();
    if (format != "text" && format != "json")
        throw UsageError("invalid value '" + format + "' for --check-format (text or json)");
    options.checkFormat = format == "json" ? CheckFormat::Json : CheckFormat::Text;
    // Text is also the field's default, so only this flag tells "--check-format text" from no
    // option at all.
    seen.checkFormat = true;
    return Action::Run;
}

Action readReport(OptionArg& arg, RenderOptions& options, OptionsSeen&)
{
    options.report = arg.value();
    // An empty report means none in RenderOptions, so accepting an empty name would silently turn
    // the report off.
    if (options.report.empty())
        throw UsageError("--report needs a file name, or - for standard output");
    return Action::Run;
}

Action readTimeout(OptionArg& arg, RenderOptions& options, OptionsSeen&)
{
    // The upper bound is one week, 7 * 24 * 3600 = 604800 seconds, the figure the help text gives.
    // The lower bound is 1 because 0 in the field stands for no limit.
    options.timeoutSeconds = parseInt(arg.name, arg.value(), 1, 7 * 24 * 3600);
    return Action::Run;
}

Action readMaxMemory(OptionArg& arg, RenderOptions& options, OptionsSeen&)
{
    // The least limit is 64 MB; 0 cannot be typed, as it means no limit in the field. Above, only
    // the range of the field's type counts.
    options.maxMemoryMb = parseInt(arg.name, arg.value(), 64, INT32_MAX);
    return Action::Run;
}

Action readPrint(OptionArg& arg, RenderOptions& options, OptionsSeen&)
{
    // Called before the field is set, so that the options stay as they were if it throws.
    arg.noValue();
    options.print = true;
    return Action::Run;
}

Action readPrinter(OptionArg& arg, RenderOptions& options, OptionsSeen& seen)
{
    options.printer = arg.value();
    // An empty printer already means the system's default, so the string alone cannot say whether
    // the option was given.
    seen.printer = true;
    return Action::Run;
}

Action readCopies(OptionArg& arg, RenderOptions& options, OptionsSeen& seen)
{
    // The bound comes from kMaxCopies, but the help text spells out 9999: change the two together.
    // As 1 is the default, "--copies 1" is known only by the flag set below.
    options.copies = parseInt(arg.name, arg.value(), 1, kMaxCopies);
    seen.copies = true;
    return Action::Run;
}

Action readTrace(OptionArg& arg, RenderOptions& options, OptionsSeen&)
{
    arg.noValue();
    // No reader sets this back to false, so the field itself tells that the option was given and
    // needs no flag in OptionsSeen. The same goes for print.
    options.trace = true;
    return Action::Run;
}

Action readSurfaceKind(OptionArg& arg, RenderOptions& options, OptionsSeen& seen)
{
    const std::string kind = arg.value();
    if (kind != "screen" && kind != "printer")
        throw UsageError("invalid value '" + kind + "' for --as (screen or printer)");
    // Screen is the field's initial value, yet the help text promises a default that depends on
    // the output. The flag below keeps an explicit "--as screen" for a .pdf apart from a kind
    // nobody chose.
    options.kind = kind == "screen" ? SurfaceKind::Screen : SurfaceKind::Printer;
    seen.kind = true;
    return Action::Run;
}

Action readDpi(OptionArg& arg, RenderOptions& options, OptionsSeen& seen)
{
    // The field starts at 96, while the default on a printer is 600 by the help text. Without the
    // flag below, "--dpi 96" for a printer would look like no choice at all.
    options.dpi = parseInt(arg.name, arg.value(), 1, kMaxDpi);
    seen.dpi = true;
    return Action::Run;
}

Action readOffset(OptionArg& arg, RenderOptions& options, OptionsSeen& seen)
{
    // Both numbers are parsed before either is assigned, so a bad pair changes neither field. The
    // last argument is the least value allowed: an offset is the width of a strip and cannot be
    // below 0. "12,20" sets offsetX to 12 and offsetY to 20.
    std::tie(options.offsetX, options.offsetY) = parsePair(arg.name, arg.value(), 0);
    seen.offset = true;
    return Action::Run;
}

Action readPasses(OptionArg& arg, RenderOptions& options, OptionsSeen& seen)
{
    // At least one pass; there is no upper bound but that of the field's type, so a long run is
    // left to --timeout.
    options.passes = parseInt(arg.name, arg.value(), 1, INT32_MAX);
    seen.passes = true;
    return Action::Run;
}

Action readScroll(OptionArg& arg, RenderOptions& options, OptionsSeen& seen)
{
    // Unlike an offset, a scroll position may be negative, hence the lowest int32_t as the bound:
    // "-5,10" sets scrollX to -5 and scrollY to 10.
    std::tie(options.scrollX, options.scrollY) = parsePair(arg.name, arg.value(), INT32_MIN);
    seen.scroll = true;
    return Action::Run;
}

Action readFont(OptionArg& arg, RenderOptions& options, OptionsSeen&)
{
    // The face name is stored without a look at the fonts installed, so a misspelt one raises no
    // usage error here.
    options.font = arg.value();
    return Action::Run;
}

Action readHelp(OptionArg& arg, RenderOptions&, OptionsSeen&)
{
    // The options are left alone; the request for help travels only in the returned action, which
    // the caller must therefore not ignore.
    arg.noValue();
    return Action::Help;
}

Action readVersion(OptionArg& arg, RenderOptions&, OptionsSeen&)
{
    // As with --help, only the returned action carries the request.
    arg.noValue();
    return Action::Version;
}

// In the order --help lists them. The man page (docs/man/tessaglyph-render.1) and the
// README name the same options; tests/render/optiondocs_test.cpp holds them to this table.
const OptionRow kOptions[] = {
    { "-o", "--output", "PATH", readOutput,
        "write the result to PATH:\n"
        "  .png  a screen-like surface: pages are drawn over one\n"
        "        another, as in the view (with --as printer: a\n"
        "        printer-like surface whose image holds the last sheet)\n"
        "  .pdf  a printer-like surface: raster-printer technology,\n"
        "        one sheet per FF, A4 portrait (with --as screen: all\n"
        "        pages drawn over one another on one sheet)\n"
        "  .svg  a printer-like surface at true size in millimetres,\n"
        "        one file per sheet: page.svg, page-2.svg, ...; text\n"
        "        stays text in the face named, lines stay lines\n"
        "In PATH, %d is the sheet's number from 1 (%03d: three digits\n"
        "with leading zeros): each sheet goes to a file of its own, and\n"
        "a .png output becomes printer-like unless --as says otherwise.\n"
        "%f is the command file's name without directory and extension;\n"
        "%% and any other % are a percent sign. PATH - is standard\n"
        "output (needs --format). A run without -o needs --check,\n"
        "--print or --trace: with none of them there is nothing to do\n" },
    { nullptr, "--format", "png|pdf", readFormat, "the format written to standard output with -o -\n" },
    { nullptr, "--check", nullptr, readCheck,
        "report every line that would stop a pass, as\n"
        "FILE:LINE: MESSAGE, then \"FILE: N entries, M errors, S sheets,\n"
        "extent E mm\"; the pass runs on a printer-like surface that\n"
        "draws nothing (text 0.6 of its size a character). LINE counts\n"
        "every line of the file up to the Ctrl-Z that ends it, dropped\n"
        "lines included; a line ends at CR or CR LF, not at a lone LF.\n"
        "A file with LF line ends only, UTF-8 text or bytes that are\n"
        "no text gets a \"FILE: hint: ...\" line first.\n"
        "Exit status 1 when a line would stop a pass\n" },
    { nullptr, "--check=all", nullptr, nullptr,
        "the same, and warn of lines that a pass ignores though they\n"
        "look like commands (an unknown two-letter command, a command\n"
        "not in column 1); warnings do not change the exit status\n" },
    { nullptr, "--check-format", "text|json", readCheckFormat,
        "how --check writes its findings: text (the default) or json,\n"
        "one object a line: {\"file\", \"line\", \"severity\" (error,\n"
        "warning or hint), \"message\"}, then the summary (severity\n"
        "summary, with the counts)\n" },
    { nullptr, "--report", "FILE", readReport,
        "add one JSON object a line to FILE (- for standard output)\n"
        "for each command file: its name, status, exit status,\n"
        "message, sheets, entries, errors, the outputs written,\n"
        "seconds and peak memory (see the manual page)\n" },
    { nullptr, "--timeout", "SECONDS", readTimeout,
        "end a file's run after SECONDS (1 to 604800): \"FILE: stopped\n"
        "after N s\", exit status 3, nothing half-written. In a batch\n"
        "each file has its own time, and the others go on\n" },
    { nullptr, "--max-memory", "MB", readMaxMemory,
        "end a file's run when its resident memory passes MB\n"
        "megabytes (at least 64): \"FILE: needs more than MB MB\",\n"
        "exit status 4, nothing half-written; per file in a batch\n" },
    { nullptr, "--print", nullptr, readPrint,
        "print through the print system, as the viewer's Print does\n"
        "without its dialog: A4 portrait at the printer's resolution,\n"
        "text starting at the viewer's 8 points, the job named after\n"
        "FILE. A job that a stopped queue takes waits there: exit\n"
        "status 0, with a note on stderr. Not with --passes, --scroll\n"
        "or --trace\n" },
    { nullptr, "--printer", "NAME", readPrinter,
        "print to the printer NAME. Default: the system's default,\n"
        "or the first printer when there is no default\n" },
    { nullptr, "--copies", "N", readCopies,
        "the copies the print system makes, 1 to 9999 (9999 is the\n"
        "print system's usual limit). Default: 1\n" },
    { nullptr, "--trace", nullptr, readTrace,
        "print one line per surface operation to stdout (the trace\n"
        "format is described in docs/trace.md)\n" },
    { nullptr, "--as", "screen|printer", readSurfaceKind,
        "the surface kind: screen (FF does nothing, no offsets) or\n"
        "printer (FF starts a new sheet). Default: printer for a .pdf\n"
        "or .svg output and a .png output with %d, screen otherwise\n" },
    { nullptr, "--dpi", "N", readDpi,
        "the surface resolution in device units per inch, both axes\n"
        "and for the font sizes, 1 to 2400. Default: 96 on a screen,\n"
        "600 on a printer\n" },
    { nullptr, "--offset", "X,Y", readOffset,
        "printer only: the unprintable strip at the left and top\n"
        "edges (the same at the right and bottom) in device units; the\n"
        "drawing origin and the clip box are the printable area.\n"
        "Default: 0,0\n" },
    { nullptr, "--passes", "N", readPasses,
        "run N passes in a row on one drawer; the drawing state carries\n"
        "over as in the viewer, and every pass runs even when an earlier\n"
        "one ended in an error. On a printer each pass after the first\n"
        "starts on a new sheet. Default: 1\n" },
    { nullptr, "--scroll", "X,Y", readScroll,
        "ScrollX and ScrollY in device units, set before the first\n"
        "pass. Default: 0,0\n" },
    { nullptr, "--font", "FACE", readFont,
        "the face of the font each pass starts with (10 points at the\n"
        "resolution, 8 with --print). Default: Courier New\n" },
    { "-h", "--help", nullptr, readHelp, "show this help and exit\n" },
    { nullptr, "--version", nullptr, readVersion, "show the version and exit\n" },
};

} // namespace

// The rows include those of help alone, whose read is null, so a caller that walks the table must
// test read before calling it. The span views a static array and stays valid as long as the
// program runs.
std::span<const OptionRow> optionTable() { return kOptions; }

// Compares the whole name, so a value must be split off first: "--dpi=300" finds nothing, "--dpi"
// finds its row. The pointer returned is into the static table and is not to be freed.
const OptionRow* findOption(const std::string& name)
{
    for (const OptionRow& row : kOptions) {
        // Rows of help alone are passed over, so "--check=all" is not found as a name of its own;
        // the row of --check reads it. The null test of shortName must come before the comparison,
        // since comparing a std::string with a null pointer is undefined.
        if (row.read != nullptr
            && (name == row.longName || (row.shortName != nullptr && name == row.shortName)))
            return &row;
    }
    return nullptr;
}
