#include "options.h"

#include "surfacesize.h"

#include <charconv>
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
    throw UsageError("output '" + path + "' is neither .png nor .pdf");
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
    } else if (opt == "-o" || opt == "--output") {
        o.output = in.value();
        o.format = formatOf(o.output);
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
    } else if (opt == "--scroll") {
        std::tie(o.scrollX, o.scrollY) = parsePair(opt, in.value(), INT32_MIN);
    } else if (opt == "--font") {
        o.font = in.value();
    } else {
        throw UsageError("unknown option " + opt);
    }
    return RenderRequest::Action::Run;
}

// The defaults that depend on other options, and the checks across options.
void settle(RenderOptions& o, const Seen& seen)
{
    if (!seen.kind)
        o.kind = o.format == OutputFormat::Pdf ? SurfaceKind::Printer : SurfaceKind::Screen;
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
            if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
                operands.push_back(arg);
                continue;
            }
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            OptionArg option(args, i);
            if (const auto action = readOption(option, cl.options, seen);
                action != RenderRequest::Action::Run) {
                cl.action = action;
                return cl;
            }
        }
        if (operands.size() != 1)
            throw UsageError(operands.empty() ? "no command file given" : "more than one command file given");
        cl.options.file = operands.front();
        settle(cl.options, seen);
    } catch (const UsageError& e) {
        cl.action = RenderRequest::Action::UsageError;
        cl.error = e.what();
    }
    return cl;
}
