// The renderer's options are described in --help, in its man page, in docs/trace.md and in
// the README. --help is made from the option table; the others are written by hand and must
// name the same options: none that --help lacks, and the man page every one it has.

#include "options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using Names = std::set<std::string>;

std::string readSource(const std::string& path)
{
    std::ifstream in(std::string(TESSAGLYPH_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The long options a text names ("--dpi", "--check" of "--check=all"), not counting words
// joined by a hyphen ("two-letter").
Names longOptionsIn(const std::string& text)
{
    static const std::regex option("(^|[^A-Za-z0-9-])(--[a-z][a-z-]*)");
    Names names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert((*it)[2]);
    return names;
}

// The options --help lists: the first column of its option lines.
Names optionsOfHelp()
{
    static const std::regex line("^  (-[a-z], |    )(--[a-z][a-z-]*)");
    Names names;
    std::istringstream help(helpText());
    for (std::string text; std::getline(help, text);) {
        std::smatch match;
        if (std::regex_search(text, match, line))
            names.insert(match[2]);
    }
    return names;
}

// The man page's text without its escapes: "\-\-dpi" is "--dpi", "\fBpng\fR" is "png".
std::string manPageText()
{
    std::string text = readSource("docs/man/tessaglyph-render.1");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    return std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
}

// The README's words about the renderer: its own section, and every line that runs it.
std::string readmeOnRenderer()
{
    std::istringstream readme(readSource("README.md"));
    std::string text;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## The command-line renderer";
        if (inSection || line.find("tessaglyph-render ") != std::string::npos)
            text += line + "\n";
    }
    return text;
}

TEST(OptionDocs, ManPageNamesEveryOptionOfHelpAndNoOther)
{
    const std::string man = manPageText();
    ASSERT_FALSE(man.empty());
    EXPECT_EQ(longOptionsIn(man), optionsOfHelp());
    for (const char* shortName : { "-o", "-h" }) {
        SCOPED_TRACE(shortName);
        EXPECT_NE(man.find(std::string(".BR ") + shortName + " \", \""), std::string::npos);
    }
}

TEST(OptionDocs, OtherDocsNameNoOptionHelpLacks)
{
    const Names help = optionsOfHelp();
    const struct {
        const char* doc;
        std::string text;
    } docs[] = {
        { "docs/trace.md", readSource("docs/trace.md") },
        { "README.md", readmeOnRenderer() },
    };
    for (const auto& doc : docs) {
        SCOPED_TRACE(doc.doc);
        ASSERT_FALSE(doc.text.empty());
        for (const std::string& name : longOptionsIn(doc.text))
            EXPECT_EQ(help.count(name), 1u) << name << " is not an option of --help";
    }
}

// docs/trace.md leaves the list of options to the man page, and says so.
TEST(OptionDocs, TraceDocPointsToTheManPage)
{
    EXPECT_NE(readSource("docs/trace.md").find("man tessaglyph-render"), std::string::npos);
}

} // namespace
