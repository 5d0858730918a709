#include "options.h"

#include "outputname.h"
#include "surfacesize.h"

#include <charconv>
#include <map>
#include <stdexcept>
#include <tuple>

namespace {

// A usage error found while reading the arguments.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int32_t parseInt(const std::string& option, const std::string& text, int32_t min, int32_t max)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max)
        throw UsageError("invalid value '" + text + "' for " + option);
    return value;
}

std::pair<int32_t, int32_t> parsePair(const std::string& option, const std::string& text, int32_t min)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        throw UsageError("invalid value '" + text + "' for " + option + " (expected X,Y)");
    return { parseInt(option, text.substr(0, comma), min, INT32_MAX),
        parseInt(option, text.substr(comma + 1), min, INT32_MAX) };
}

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

// One option as written: "--name value", "--name=value" or "-o value".
class OptionArg {
public:
    OptionArg(const std::vector<std::string>& args, size_t& index)
        : m_args(args)
        , m_index(index)
    {
        const std::string& arg = args[index];
        const size_t eq = arg.find('=');
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            m_inline = arg.substr(eq + 1);
        } else {
            name = arg;
        }
    }
    std::string name;

    std::string value()
    {
        if (m_inline)
            return *m_inline;
        if (m_index + 1 >= m_args.size())
            throw UsageError("option " + name + " needs a value");
        return m_args[++m_index];
    }
    // The value after '=', if the option has one.
    const std::optional<std::string>& inlineValue() const { return m_inline; }
    void noValue() const
    {
        if (m_inline)
            throw UsageError("option " + name + " takes no value");
    }

private:
    const std::vector<std::string>& m_args;
    size_t& m_index;
    std::optional<std::string> m_inline;
};

struct Seen {
    bool kind = false;
    bool dpi = false;
    bool offset = false;
    bool format = false;
    bool printer = false;
    bool copies = false;
    bool passes = false;
    bool scroll = false;
};

// Reads one option into `o`; returns the action it asks for.
RenderRequest::Action readOption(OptionArg& in, RenderOptions& o, Seen& seen)
{
    const std::string& opt = in.name;
    if (opt == "-h" || opt == "--help" || opt == "--version") {
        in.noValue();
        return opt == "--version" ? RenderRequest::Action::Version : RenderRequest::Action::Help;
    }
    if (opt == "--trace") {
        in.noValue();
        o.trace = true;
    } else if (opt == "--check") {
        const auto& level = in.inlineValue();
        if (level && *level != "all")
            throw UsageError("invalid value '" + *level + "' for --check (only --check=all)");
        o.check = level ? CheckLevel::All : CheckLevel::Errors;
    } else if (opt == "-o" || opt == "--output") {
        o.output = in.value();
    } else if (opt == "--format") {
        const std::string v = in.value();
        if (v != "png" && v != "pdf")
            throw UsageError("invalid value '" + v + "' for --format (png or pdf)");
        o.format = v == "png" ? OutputFormat::Png : OutputFormat::Pdf;
        seen.format = true;
    } else if (opt == "--print") {
        in.noValue();
        o.print = true;
    } else if (opt == "--printer") {
        o.printer = in.value();
        seen.printer = true;
    } else if (opt == "--copies") {
        o.copies = parseInt(opt, in.value(), 1, kMaxCopies);
        seen.copies = true;
    } else if (opt == "--as") {
        const std::string v = in.value();
        if (v != "screen" && v != "printer")
            throw UsageError("invalid value '" + v + "' for --as (screen or printer)");
        o.kind = v == "screen" ? SurfaceKind::Screen : SurfaceKind::Printer;
        seen.kind = true;
    } else if (opt == "--dpi") {
        o.dpi = parseInt(opt, in.value(), 1, kMaxDpi);
        seen.dpi = true;
    } else if (opt == "--offset") {
        std::tie(o.offsetX, o.offsetY) = parsePair(opt, in.value(), 0);
        seen.offset = true;
    } else if (opt == "--passes") {
        o.passes = parseInt(opt, in.value(), 1, INT32_MAX);
        seen.passes = true;
    } else if (opt == "--scroll") {
        std::tie(o.scrollX, o.scrollY) = parsePair(opt, in.value(), INT32_MIN);
        seen.scroll = true;
    } else if (opt == "--font") {
        o.font = in.value();
    } else {
        throw UsageError("unknown option " + opt);
    }
    return RenderRequest::Action::Run;
}

// The output's format and name: from the name's extension, or from --format for "-".
void settleOutput(RenderOptions& o, const Seen& seen)
{
    if (o.output == kStdStream) {
        if (!seen.format)
            throw UsageError("-o - needs --format png or --format pdf");
        if (o.trace)
            throw UsageError("--trace and -o - both write to standard output");
        return;
    }
    if (seen.format)
        throw UsageError("--format is only for -o -");
    if (o.output.empty())
        return;
    o.format = formatOf(o.output);
    try {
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
            path = name.path(file, 1);
        } catch (const OutputNameError&) {
            continue; // the run of that file reports it
        }
        if (const auto [it, added] = writers.emplace(path, file); !added)
            throw UsageError(it->second + " and " + file + " would both write " + path);
    }
}

// The modes that exclude one another, and the options that need another.
void settleModes(const RenderOptions& o, const Seen& seen)
{
    if (o.check != CheckLevel::Off && (!o.output.empty() || o.print || o.trace))
        throw UsageError("--check writes nothing but its report: no -o, --print or --trace");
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
void settle(RenderOptions& o, const Seen& seen)
{
    settleOutput(o, seen);
    settleModes(o, seen);
    refuseSharedOutputs(o);
    const bool perSheet = !o.output.empty() && o.output != kStdStream && OutputName(o.output).perSheet();
    if (!seen.kind) {
        const bool printerLike = o.print || o.check != CheckLevel::Off || o.format == OutputFormat::Pdf
            || o.format == OutputFormat::Svg || perSheet;
        o.kind = printerLike ? SurfaceKind::Printer : SurfaceKind::Screen;
    }
    if (!seen.dpi)
        o.dpi = o.kind == SurfaceKind::Printer ? 600 : 96;
    if (seen.offset && o.kind == SurfaceKind::Screen)
        throw UsageError("--offset needs a printer surface");
    const PageSize page = a4Pixels(o.dpi);
    if (int64_t { o.offsetX } * 2 >= page.width || int64_t { o.offsetY } * 2 >= page.height)
        throw UsageError("--offset leaves no printable area on the page");
}

} // namespace

RenderRequest parseCommandLine(const std::vector<std::string>& args)
{
    RenderRequest cl;
    Seen seen;
    std::vector<std::string> operands;
    try {
        bool optionsEnded = false;
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (optionsEnded || arg == kStdStream || arg.empty() || arg[0] != '-') {
                operands.push_back(arg);
                continue;
            }
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            const size_t first = i;
            OptionArg option(args, i);
            if (const auto action = readOption(option, cl.options, seen);
                action != RenderRequest::Action::Run) {
                cl.action = action;
                return cl;
            }
            cl.optionArgs.insert(cl.optionArgs.end(), args.begin() + static_cast<ptrdiff_t>(first),
                args.begin() + static_cast<ptrdiff_t>(i) + 1);
        }
        if (operands.empty())
            throw UsageError("no command file given");
        cl.options.files = operands;
        cl.options.file = operands.front();
        settle(cl.options, seen);
    } catch (const UsageError& e) {
        cl.action = RenderRequest::Action::UsageError;
        cl.error = e.what();
    }
    return cl;
}
