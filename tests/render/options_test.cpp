// The command line of tessaglyph-render, read without running anything.

#include "options.h"

#include <gtest/gtest.h>

namespace {

// Takes the list by value, so a test can pass it in braces. It holds no program name: the first
// element is already the first argument. A refused command comes back as an action with an error
// text.
RenderRequest parse(std::vector<std::string> args) { return parseCommandLine(args); }

} // namespace

// The kind follows the output unless --as forces it; the resolution follows the kind.
TEST(Options, DefaultsFollowOutputAndKind)
{
    struct Row {
        std::vector<std::string> args;
        OutputFormat format;
        SurfaceKind kind;
        int32_t dpi;
    };
    // Without --as, a plain .png or --trace gives a screen, while .pdf, .svg and --check give a
    // printer. A sheet number in the name turns even a .png into a printer's output, but %% is
    // only an escaped percent sign, so 100%%.png stays a screen. --dpi replaces the resolution and
    // leaves the kind alone: 300 with x.pdf is still a printer, 2400 with x.png still a screen.
    const Row rows[] = {
        { { "--trace", "f" }, OutputFormat::None, SurfaceKind::Screen, 96 },
        { { "-o", "x.png", "f" }, OutputFormat::Png, SurfaceKind::Screen, 96 },
        { { "-o", "x.pdf", "f" }, OutputFormat::Pdf, SurfaceKind::Printer, 600 },
        { { "--output=X.PDF", "f" }, OutputFormat::Pdf, SurfaceKind::Printer, 600 },
        { { "--trace", "--as", "printer", "f" }, OutputFormat::None, SurfaceKind::Printer, 600 },
        { { "-o", "x.pdf", "--as", "screen", "f" }, OutputFormat::Pdf, SurfaceKind::Screen, 96 },
        { { "--as=printer", "-o", "x.png", "f" }, OutputFormat::Png, SurfaceKind::Printer, 600 },
        { { "--dpi", "300", "-o", "x.pdf", "f" }, OutputFormat::Pdf, SurfaceKind::Printer, 300 },
        { { "--dpi", "2400", "-o", "x.png", "f" }, OutputFormat::Png, SurfaceKind::Screen, 2400 },
        { { "-o", "x.svg", "f" }, OutputFormat::Svg, SurfaceKind::Printer, 600 },
        { { "-o", "x-%03d.png", "f" }, OutputFormat::Png, SurfaceKind::Printer, 600 },
        { { "-o", "x-%d.png", "--as", "screen", "f" }, OutputFormat::Png, SurfaceKind::Screen, 96 },
        { { "-o", "100%%.png", "f" }, OutputFormat::Png, SurfaceKind::Screen, 96 },
        { { "-o", "-", "--format", "pdf", "f" }, OutputFormat::Pdf, SurfaceKind::Printer, 600 },
        { { "--check", "f" }, OutputFormat::None, SurfaceKind::Printer, 600 },
    };
    for (const Row& row : rows) {
        // front() needs at least one argument, so a row with an empty list cannot go in this
        // table.
        SCOPED_TRACE(row.args.front());
        const RenderRequest cl = parse(row.args);
        // Stops the test at a refused row, since comparing its options would only add mismatches
        // that follow from the refusal.
        ASSERT_EQ(cl.action, RenderRequest::Action::Run) << cl.error;
        EXPECT_EQ(cl.options.format, row.format);
        EXPECT_EQ(cl.options.kind, row.kind);
        EXPECT_EQ(cl.options.dpi, row.dpi);
        EXPECT_EQ(cl.options.file, "f");
    }
}

// The arguments a run of one file of several gets: every option, no file.
TEST(Options, SeveralFilesKeepTheOptionsApart)
{
    // Options and files are mixed on purpose. The bare -- ends the options, so -c.txt is a file
    // despite its dash, and -- itself lands in neither list. Option arguments keep their order and
    // spelling: -o and its value stay two elements, --dpi=300 stays one.
    const RenderRequest cl = parse({ "-o", "out/%f.pdf", "a.txt", "--dpi=300", "b.txt", "--", "-c.txt" });
    ASSERT_EQ(cl.action, RenderRequest::Action::Run) << cl.error;
    EXPECT_EQ(cl.options.files, (std::vector<std::string> { "a.txt", "b.txt", "-c.txt" }));
    EXPECT_EQ(cl.optionArgs, (std::vector<std::string> { "-o", "out/%f.pdf", "--dpi=300" }));
}

TEST(Options, ValuesAreTaken)
{
    // Values come both after = and as the next argument. One that starts with a dash, as in
    // -5,2147483647, still belongs to the option before it. --offset is accepted here only because
    // --as printer comes with it, although --as is not the last word on the line.
    const RenderRequest cl = parse({ "--trace", "--passes=3", "--scroll", "-5,2147483647", "--font",
        "DejaVu Sans Mono", "--as", "printer", "--offset", "100,50", "--", "-file" });
    ASSERT_EQ(cl.action, RenderRequest::Action::Run) << cl.error;
    EXPECT_TRUE(cl.options.trace);
    EXPECT_EQ(cl.options.passes, 3);
    EXPECT_EQ(cl.options.scrollX, -5);
    // The largest 32-bit value must survive unchanged; one more, 2147483648, is refused for
    // --passes in UsageErrors.
    EXPECT_EQ(cl.options.scrollY, 2147483647);
    EXPECT_EQ(cl.options.font, "DejaVu Sans Mono");
    EXPECT_EQ(cl.options.offsetX, 100);
    EXPECT_EQ(cl.options.offsetY, 50);
    EXPECT_EQ(cl.options.file, "-file");
}

TEST(Options, UsageErrors)
{
    struct Row {
        std::vector<std::string> args;
        // Compared as a whole, so a reworded message must be changed here too.
        std::string error;
    };
    // Some rows fix which complaint comes first: two files with neither output nor --trace report
    // that there is nothing to do, not the lack of %f. Others sit just past a limit: 2401 is
    // refused for --dpi where 2400 passes above. a/x.txt and b/x.cmd clash because %f drops
    // directory and extension, leaving x for both. The offset 2479 at 600 dpi, taken from both
    // sides, uses up 4958 units, the width printersheet_test.cpp has for A4, so no width is left.
    const Row rows[] = {
        { {}, "no command file given" },
        { { "-o", "x.pdf", "a", "b" }, "several command files need %f in the output name" },
        { { "-o", "%f.pdf", "a/x.txt", "b/x.cmd" }, "a/x.txt and b/x.cmd would both write x.pdf" },
        { { "-o", "%f.pdf", "-", "b" }, "- (standard input) must be the only command file" },
        { { "--trace", "a", "b" }, "--trace takes one command file" },
        { { "-o", "p%099d.png", "f" },
            "the output name 'p%099d.png' asks for more than 20 digits of a sheet number" },
        { { "-o", "p%d.pdf", "f" }, "%d is for .png and .svg outputs: a PDF holds every sheet" },
        { { "-o", "-", "f" }, "-o - needs --format png or --format pdf" },
        { { "--format", "png", "-o", "x.png", "f" }, "--format is only for -o -" },
        { { "--format", "svg", "-o", "-", "f" }, "invalid value 'svg' for --format (png or pdf)" },
        { { "--trace", "--format", "pdf", "-o", "-", "f" },
            "--trace and -o - both write to standard output" },
        { { "--check=some", "f" }, "invalid value 'some' for --check (only --check=all)" },
        { { "--check", "-o", "x.png", "f" },
            "--check writes nothing but its report: no -o, --print or --trace" },
        { { "--print", "-o", "x.png", "f" }, "--print and -o do not go together" },
        { { "--print", "--dpi", "300", "f" },
            "--print takes the surface, resolution and margins from the printer" },
        { { "--print", "--passes", "2", "f" },
            "--print prints one pass from the page's top-left: no --passes, --scroll or --trace" },
        { { "--print", "--scroll", "0,0", "f" },
            "--print prints one pass from the page's top-left: no --passes, --scroll or --trace" },
        { { "--trace", "--print", "f" },
            "--print prints one pass from the page's top-left: no --passes, --scroll or --trace" },
        { { "--copies", "2", "f" }, "--copies needs --print" },
        { { "--print", "--copies", "0", "f" }, "invalid value '0' for --copies" },
        { { "--print", "--copies", "10000", "f" }, "invalid value '10000' for --copies" },
        { { "--bogus", "f" }, "unknown option --bogus" },
        { { "f", "-o" }, "option -o needs a value" },
        { { "--trace=1", "f" }, "option --trace takes no value" },
        { { "-o", "x.jpg", "f" }, "output 'x.jpg' is neither .png, .pdf nor .svg" },
        { { "-o", ".png", "f" }, "output '.png' is neither .png, .pdf nor .svg" },
        { { "--as", "paper", "f" }, "invalid value 'paper' for --as (screen or printer)" },
        { { "--dpi", "0", "f" }, "invalid value '0' for --dpi" },
        { { "--dpi", "2401", "f" }, "invalid value '2401' for --dpi" },
        { { "--dpi", "96x", "f" }, "invalid value '96x' for --dpi" },
        { { "--dpi", "", "f" }, "invalid value '' for --dpi" },
        { { "--passes", "0", "f" }, "invalid value '0' for --passes" },
        { { "--passes", "2147483648", "f" }, "invalid value '2147483648' for --passes" },
        { { "--scroll", "5", "f" }, "invalid value '5' for --scroll (expected X,Y)" },
        { { "--offset", "1,2", "f" }, "--offset needs a printer surface" },
        { { "--offset", "1,2", "-o", "x.pdf", "--as", "screen", "f" }, "--offset needs a printer surface" },
        { { "--offset", "-1,2", "--as", "printer", "f" }, "invalid value '-1' for --offset" },
        { { "--offset", "2479,0", "-o", "x.pdf", "f" }, "--offset leaves no printable area on the page" },
        { { "f" }, "nothing to do: no -o, --check, --print or --trace" },
        { { "--as", "printer", "--dpi", "300", "a", "b" },
            "nothing to do: no -o, --check, --print or --trace" },
    };
    for (const Row& row : rows) {
        // Traced by the error, because the first row has no arguments to show.
        SCOPED_TRACE(row.error);
        const RenderRequest cl = parse(row.args);
        EXPECT_EQ(cl.action, RenderRequest::Action::UsageError);
        EXPECT_EQ(cl.error, row.error);
    }
}

TEST(Options, HelpAndVersionWin)
{
    EXPECT_EQ(parse({ "--help" }).action, RenderRequest::Action::Help);
    // A lone f would be a usage error for having nothing to do; -h wins over that, even after the
    // file.
    EXPECT_EQ(parse({ "f", "-h" }).action, RenderRequest::Action::Help);
    EXPECT_EQ(parse({ "--version" }).action, RenderRequest::Action::Version);
}

TEST(Options, HelpDescribesEveryOption)
{
    const std::string help = helpText();
    // Searched for with their value names, so renaming PATH or FACE in the help text fails here as
    // well.
    for (const char* option : { "-o, --output PATH", "--trace", "--as screen|printer", "--dpi N",
             "--offset X,Y", "--passes N", "--scroll X,Y", "--font FACE", "--help", "--version" }) {
        SCOPED_TRACE(option);
        EXPECT_NE(help.find(option), std::string::npos);
    }
}
