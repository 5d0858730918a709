/*
 * Turns the command line into a RenderRequest. readArguments lets the option table's rows read the
 * options and gathers the operands; settle then fills in the defaults that depend on other options
 * and refuses combinations that cannot work. Problems travel as UsageError up to parseCommandLine,
 * which makes them an action and a message, so a caller looks at the action before it uses the
 * options.
 */
#include "options.h"

#include "optionarg.h"
#include "optiontable.h"
#include "outputname.h"
#include "surfacesize.h"

#include <map>
#include <stdexcept>

namespace {

// The last four characters decide, with ASCII letters folded by hand so that the locale plays no
// part: "PAGE.PDF" is a PDF. A bare ".png" is refused, since something must stand before the
// extension.
OutputFormat formatOf(const std::string& path)
{
    const auto endsWith = [&](const char* ext) {
        if (path.size() < 5)
            return false;
        std::string tail = path.substr(path.size() - 4);
        for (char& c : tail)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return tail == ext;
    };
    if (endsWith(".png"))
        return OutputFormat::Png;
    if (endsWith(".pdf"))
        return OutputFormat::Pdf;
    if (endsWith(".svg"))
        return OutputFormat::Svg;
    throw UsageError("output '" + path + "' is neither .png, .pdf nor .svg");
}

// The output's format and name: from the name's extension, or from --format for "-".
void settleOutput(RenderOptions& o, const OptionsSeen& seen)
{
    if (o.output == kStdStream) {
        if (!seen.format)
            throw UsageError("-o - needs --format png or --format pdf");
        if (o.trace)
            throw UsageError("--trace and -o - both write to standard output");
        if (o.report == kStdStream)
            throw UsageError("--report - and -o - both write to standard output");
        return;
    }
    // This also catches --format given without any -o, as the empty name is let through only
    // afterwards.
    if (seen.format)
        throw UsageError("--format is only for -o -");
    if (o.output.empty())
        return;
    o.format = formatOf(o.output);
    try {
        // A malformed name is turned into a usage error here. For a named output, the later
        // functions build the same OutputName outside such a handler and count on this having
        // passed.
        const OutputName name(o.output);
        if (name.perSheet() && o.format == OutputFormat::Pdf)
            throw UsageError("%d is for .png and .svg outputs: a PDF holds every sheet");
        if (o.files.size() > 1 && !name.perFile())
            throw UsageError("several command files need %f in the output name");
    } catch (const OutputNameError& e) {
        throw UsageError(e.what());
    }
}

// Several files write to several outputs: no two may be the same file.
void refuseSharedOutputs(const RenderOptions& o)
{
    if (o.output.empty() || o.files.size() < 2)
        return;
    const OutputName name(o.output);
    std::map<std::string, std::string> writers;
    for (const std::string& file : o.files) {
        std::string path;
        try {
            // Sheet 1 stands for all sheets: two files that give the same name for it would
            // overwrite each other.
            path = name.path(file, 1);
        } catch (const OutputNameError&) {
            continue; // the run of that file reports it
        }
        // emplace keeps the first writer of a path, so the message can name both files. Paths are
        // compared as text, and a command file listed twice is refused too.
        if (const auto [it, added] = writers.emplace(path, file); !added)
            throw UsageError(it->second + " and " + file + " would both write " + path);
    }
}

// The modes that exclude one another, and the options that need another.
void settleModes(const RenderOptions& o, const OptionsSeen& seen)
{
    if (o.check != CheckLevel::Off && (!o.output.empty() || o.print || o.trace))
        throw UsageError("--check writes nothing but its report: no -o, --print or --trace");
    // With the checks in settleOutput and the one above, at most one of the trace, the check's
    // report, the run report and the output can claim standard output.
    if (o.report == kStdStream && (o.trace || o.check != CheckLevel::Off))
        throw UsageError(std::string("--report - and ") + (o.trace ? "--trace" : "--check")
            + " both write to standard output");
    if (seen.checkFormat && o.check == CheckLevel::Off)
        throw UsageError("--check-format needs --check or --check=all");
    if (o.print && !o.output.empty())
        throw UsageError("--print and -o do not go together");
    if (o.print && (seen.kind || seen.dpi || seen.offset))
        throw UsageError("--print takes the surface, resolution and margins from the printer");
    if (o.print && (seen.passes || seen.scroll || o.trace))
        throw UsageError(
            "--print prints one pass from the page's top-left: no --passes, --scroll or --trace");
    if (!o.print && (seen.printer || seen.copies))
        throw UsageError(std::string(seen.printer ? "--printer" : "--copies") + " needs --print");
    if (o.files.size() > 1) {
        for (const std::string& file : o.files) {
            if (file == kStdStream)
                throw UsageError("- (standard input) must be the only command file");
        }
        if (o.trace)
            throw UsageError("--trace takes one command file");
    }
}

// The defaults that depend on other options, and the checks across options.
void settle(RenderOptions& o, const OptionsSeen& seen)
{
    // The order matters: settleOutput sets the format from the name's extension, and the default
    // surface below depends on it. The surface in turn decides the default resolution, and the
    // resolution the page size that the offset is checked against.
    settleOutput(o, seen);
    settleModes(o, seen);
    refuseSharedOutputs(o);
    const bool perSheet = !o.output.empty() && o.output != kStdStream && OutputName(o.output).perSheet();
    if (!seen.kind) {
        // Without an explicit kind, "-o page.png" gets a screen surface at 96 dpi, while "-o
        // page.pdf" and "-o sheet-%03d.png" get a printer surface at 600.
        const bool printerLike = o.print || o.check != CheckLevel::Off || o.format == OutputFormat::Pdf
            || o.format == OutputFormat::Svg || perSheet;
        o.kind = printerLike ? SurfaceKind::Printer : SurfaceKind::Screen;
    }
    if (!seen.dpi)
        o.dpi = o.kind == SurfaceKind::Printer ? 600 : 96;
    if (seen.offset && o.kind == SurfaceKind::Screen)
        throw UsageError("--offset needs a printer surface");
    const PageSize page = a4Pixels(o.dpi);
    // The offset counts on both sides, hence the doubling, in 64 bits because a large offset would
    // overflow 32. On a page 4958 pixels wide, an X offset of 2478 leaves 2 pixels and passes;
    // 2479 leaves none and is refused.
    if (int64_t { o.offsetX } * 2 >= page.width || int64_t { o.offsetY } * 2 >= page.height)
        throw UsageError("--offset leaves no printable area on the page");
    // --report alone is not enough: it needs one of these to report on.
    if (o.output.empty() && o.check == CheckLevel::Off && !o.print && !o.trace)
        throw UsageError("nothing to do: no -o, --check, --print or --trace");
}

// Reads the options of `args` into `request` and returns its operands. An option that
// asks for something other than a run (--help, --version) sets the request's action and
// ends the reading. Throws UsageError.
std::vector<std::string> readArguments(
    const std::vector<std::string>& args, RenderRequest& request, OptionsSeen& seen)
{
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" and an empty argument count as operands, not options, and after "--" everything
        // does.
        if (optionsEnded || arg == kStdStream || arg.empty() || arg[0] != '-') {
            operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Taking a value moves i, so the option's start is kept: for "-o page.png", first stays on
        // "-o" while i ends on "page.png", and both are copied below.
        const size_t first = i;
        OptionArg option(args, i);
        const OptionRow* row = findOption(option.name);
        if (row == nullptr)
            throw UsageError("unknown option " + option.name);
        // Reading stops at the first option that asks for another action, so "--help --bogus"
        // shows the help, but "--bogus --help" is a usage error.
        if (const auto action = row->read(option, request.options, seen);
            action != RenderRequest::Action::Run) {
            request.action = action;
            break;
        }
        // Only options that were read are kept, without operands or "--", because a batch passes
        // these arguments to each file's run and adds its own "--" and file.
        request.optionArgs.insert(request.optionArgs.end(), args.begin() + static_cast<ptrdiff_t>(first),
            args.begin() + static_cast<ptrdiff_t>(i) + 1);
    }
    return operands;
}

} // namespace

RenderRequest parseCommandLine(const std::vector<std::string>& args)
{
    RenderRequest request;
    OptionsSeen seen;
    try {
        const std::vector<std::string> operands = readArguments(args, request, seen);
        // Help and version need no command file, so they leave before the checks for one.
        if (request.action != RenderRequest::Action::Run)
            return request;
        if (operands.empty())
            throw UsageError("no command file given");
        // The files must be in place before settle, whose checks depend on how many there are.
        request.options.files = operands;
        request.options.file = operands.front();
        settle(request.options, seen);
    } catch (const UsageError& e) {
        // The options may be half filled at this point; only the action and the message count.
        request.action = RenderRequest::Action::UsageError;
        request.error = e.what();
    }
    return request;
}
