// The reader's line splitting on bytes in memory: line ends, Ctrl-Z, the cuts and the
// filters, whatever pieces the bytes arrive in.

#include "drawertest.h"
#include "reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Both sides are std::string because some rows hold NUL bytes: with the s suffix on the literal
// the length reaches past the NUL, where a plain const char* would end at it.
struct ReaderRow {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;
};

// A line of `length` characters that passes the filters and shows where it was cut.
std::string longLine(size_t length)
{
    // The letters repeat every 26 characters, so an end that is off by one shows in the last
    // letter: character 1024 has index 1023, and 1023 % 26 is 9, a J, while character 1025 is a K.
    std::string s;
    for (size_t i = 0; s.size() < length; ++i)
        s += static_cast<char>('A' + i % 26);
    return s;
}

// substr takes what is there when n exceeds the length, so a short string comes back whole.
std::string head(const std::string& s, size_t n) { return s.substr(0, n); }

// The rows are built on the first call and shared by the tests below, which take them by const
// reference.
const std::vector<ReaderRow>& readerRows()
{
    static const std::string l1023 = longLine(1023), l1024 = longLine(1024), l1025 = longLine(1025);
    static const std::string l1500 = longLine(1500);
    static std::string lfOnly;
    // The 400 lines come to 50 + 540 + 2100 = 2690 bytes. Without a CR among them they count as
    // one single line, which is then cut at 1024.
    if (lfOnly.empty()) {
        for (int i = 0; i < 400; ++i)
            lfOnly += "LL " + std::to_string(i) + "\n";
    }
    // A line is kept if it has at least two characters and does not begin with two blanks, judged
    // on the bytes before conversion: \xFF\xFF turns into \xA0\xA0 and stays. What follows the
    // 1024th character is dropped up to the next CR, so in "exactly 1024 then LF" the LF and XP 5
    // go and YP 1 is the next line. The literals are split after \x1A because hex digits such as
    // "cd" would otherwise become part of the escape.
    static const std::vector<ReaderRow> rows {
        { "empty file", "", {} },
        { "Ctrl-Z first",
            "\x1A"
            "LM 10\r\n",
            {} },
        { "CR ends", "LM 10\rXP 5\r", { "LM 10", "XP 5" } },
        { "CR LF ends", "LM 10\r\nXP 5\r\n", { "LM 10", "XP 5" } },
        { "lone LF is text", "LM 10\nXP 5\n", { "LM 10\nXP 5\n" } },
        { "LF CR keeps the LF", "LM 10\n\rXP 5", { "LM 10\n", "XP 5" } },
        { "CR CR LF gives a dropped empty line", "LM 10\r\r\nXP 5", { "LM 10", "XP 5" } },
        { "LF CR LF", "LM 10\n\r\nXP 5", { "LM 10\n", "XP 5" } },
        { "empty lines dropped", "\r\n\r\nLM 10\r\n\r\n\rXP 5\r\n", { "LM 10", "XP 5" } },
        { "last line without an end", "LM 10\r\nXP 5", { "LM 10", "XP 5" } },
        { "file ends after CR", "LM 10\r", { "LM 10" } },
        { "Ctrl-Z after a line end",
            "LM 10\r\n\x1A"
            "XP 5\r\n",
            { "LM 10" } },
        { "Ctrl-Z mid-line",
            "LM 10\r\nTX ab\x1A"
            "cd\r\nXP 5\r\n",
            { "LM 10", "TX ab" } },
        { "Ctrl-Z between CR and LF", "LM 1\r\x1A\nXP 5", { "LM 1" } },
        { "Ctrl-Z leaves a short line", "LM 10\r\nT\x1A", { "LM 10" } },
        { "NUL cuts the line", "TX ab\0cd\r\nXP 5"s, { "TX ab", "XP 5" } },
        { "NUL leaves one character", "T\0X 5\r\nXP 5"s, { "XP 5" } },
        { "NUL first", "\0LM 10\r\nXP 5"s, { "XP 5" } },
        { "comments kept, one character dropped", "#\r\n# c\r\nx\r\n#x\r\n", { "# c", "#x" } },
        { "two blanks dropped, one kept", "  LM 10\r\n LM 10\r\n LM\r\n", { " LM 10", " LM" } },
        { "blank and space-only lines", " \r\n  \r\n   \r\n", {} },
        { "trailing blank stays", "LM 10 \r\n", { "LM 10 " } },
        { "control characters are text", "\tLM\x01\x1B\x7F\r\n", { "\tLM\x01\x1B\x7F" } },
        { "two LFs make a line", "\n\n\r\n\r", { "\n\n" } },
        { "one LF is dropped", "\r\n\n\r", {} },
        { "no-break space is no blank", "\xFF\xFFLM\r\n", { "\xA0\xA0LM" } },
        { "converted after the filters", "TX \x80\xAF\xE0\xEF\r\n", { "TX \xC0\xEF\xF0\xFF" } },
        { "LF-only file: its first 1024 bytes", lfOnly, { head(lfOnly, 1024) } },
        { "1023 then CR LF", l1023 + "\r\nXP 5", { l1023, "XP 5" } },
        { "exactly 1024 then CR LF", l1024 + "\r\nXP 5\r\n", { l1024, "XP 5" } },
        { "exactly 1024 then CR", l1024 + "\rXP 5", { l1024, "XP 5" } },
        { "exactly 1024 then LF", l1024 + "\nXP 5\rYP 1", { l1024, "YP 1" } },
        { "exactly 1024 at the end", l1024, { l1024 } },
        { "exactly 1024 then Ctrl-Z", l1024 + "\x1A\r\nXP 5", { l1024 } },
        { "1025 then CR LF", l1025 + "\r\nXP 5", { head(l1025, 1024), "XP 5" } },
        { "1500 then CR LF", l1500 + "\r\nXP 5", { head(l1500, 1024), "XP 5" } },
        { "1500 then CR CR LF", l1500 + "\r\r\nXP 5", { head(l1500, 1024), "XP 5" } },
        { "1500 at the end", l1500, { head(l1500, 1024) } },
        { "Ctrl-Z in the discarded rest", l1500 + "\x1A\r\nXP 5", { head(l1500, 1024) } },
        { "NUL in the discarded rest", head(l1500, 1100) + "\0"s + l1500 + "\r\nXP 5",
            { head(l1500, 1024), "XP 5" } },
        { "NUL inside the first 1024", head(l1500, 10) + "\0"s + l1500 + "\r\nXP 5",
            { head(l1500, 10), "XP 5" } },
        { "two blanks then a long line", "  " + l1500 + "\r\nXP 5", { "XP 5" } },
    };
    return rows;
}

// finish() hands over a last line that has no end. After a Ctrl-Z feed() returns false and
// finish() is skipped, so the rows with Ctrl-Z in mid-line also show that feed() itself has stored
// the line before it.
std::vector<std::string> parseWhole(std::string_view bytes)
{
    CommandList list;
    CommandFileParser parser(list);
    if (parser.feed(bytes.data(), bytes.size()))
        parser.finish();
    return entries(list);
}

// Feeds the bytes in pieces as the file reader does: stops at the first false.
std::vector<std::string> parseInPieces(std::string_view bytes, const std::vector<size_t>& cuts)
{
    // The cuts are positions from the start of the bytes. They must not decrease or pass the end,
    // since to - from is unsigned and would wrap to a huge length.
    CommandList list;
    CommandFileParser parser(list);
    size_t from = 0;
    for (size_t i = 0; i <= cuts.size(); ++i) {
        // One round more than there are cuts: the last one feeds what is left after the final cut,
        // which may be nothing.
        const size_t to = i < cuts.size() ? cuts[i] : bytes.size();
        if (!parser.feed(bytes.data() + from, to - from))
            return entries(list);
        from = to;
    }
    parser.finish();
    return entries(list);
}

// Neither 0 nor size is given as a cut, so no piece is empty unless the input is: size 7 with step
// 3 gives 3 and 6, that is pieces of 3, 3 and 1. The step must not be 0, or the loop would not
// advance.
std::vector<size_t> everyCut(size_t size, size_t step)
{
    std::vector<size_t> cuts;
    for (size_t at = step; at < size; at += step)
        cuts.push_back(at);
    return cuts;
}

} // namespace

TEST(Reader, SplitsFiltersAndCutsLines)
{
    for (const ReaderRow& row : readerRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parseWhole(row.bytes), row.expected);
    }
}

// Here CR and LF arrive in separate calls, so the parser has to remember across feeds that a CR
// has just ended a line and that a following LF belongs to it.
TEST(Reader, ByteByByteEqualsOneFeed)
{
    for (const ReaderRow& row : readerRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parseInPieces(row.bytes, everyCut(row.bytes.size(), 1)), row.expected);
    }
}

TEST(Reader, AnySplitInTwoEqualsOneFeed)
{
    for (const ReaderRow& row : readerRows()) {
        SCOPED_TRACE(row.name);
        // Both ends are included, so each row is also fed with an empty first piece and with an
        // empty last one.
        for (size_t at = 0; at <= row.bytes.size(); ++at) {
            // The braces make a vector with the one element at, not a vector of at elements.
            const std::vector<std::string> got = parseInPieces(row.bytes, { at });
            if (got != row.expected) {
                ADD_FAILURE() << "split at " << at;
                // One failure per row is enough; a long row could otherwise report more than a
                // thousand splits.
                break;
            }
        }
    }
}

TEST(Reader, PiecesAroundTheLineLimitEqualOneFeed)
{
    // With 1024 a full line ends exactly with its piece and its CR opens the next one; 1023 and
    // 1025 move that edge by one byte. Rows no longer than the piece get no cut and are fed whole.
    for (const size_t piece : { 2u, 3u, 7u, 1023u, 1024u, 1025u, 2048u }) {
        for (const ReaderRow& row : readerRows()) {
            SCOPED_TRACE(std::string(row.name) + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(parseInPieces(row.bytes, everyCut(row.bytes.size(), piece)), row.expected);
        }
    }
}

TEST(Reader, EmptyPiecesChangeNothing)
{
    const std::string bytes = "LM 10\r\nXP 5";
    // The text has 11 bytes. Position 5 lies before the CR and 6 between CR and LF, where an empty
    // piece must not make the parser forget the CR. The cut at 11 leaves an empty last piece as
    // well.
    EXPECT_EQ(
        parseInPieces(bytes, { 0, 0, 5, 5, 6, 6, 6, 11 }), (std::vector<std::string> { "LM 10", "XP 5" }));
}

// True asks for more bytes, even after a complete line or a lone CR; false comes with the Ctrl-Z,
// whether or not text stands before or after it.
TEST(Reader, FeedReportsTheEndAtCtrlZ)
{
    struct Row {
        const char* bytes;
        bool wantsMore;
    } const rows[] = {
        { "LM 10\r\n", true },
        { "LM 10", true },
        { "LM 10\r", true },
        { "LM 10\x1A", false },
        { "\x1A", false },
        { "LM 10\r\n\x1A"
          "XP",
            false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        CommandList list;
        CommandFileParser parser(list);
        // Measuring up to the terminating NUL is enough here, as no row contains a NUL of its own.
        EXPECT_EQ(parser.feed(row.bytes, std::char_traits<char>::length(row.bytes)), row.wantsMore);
    }
}

TEST(Reader, NothingIsReadAfterCtrlZ)
{
    CommandList list;
    CommandFileParser parser(list);
    EXPECT_FALSE(parser.feed("LM 10\x1A", 6));
    // The end is remembered between calls: neither this piece nor the finish() after it adds a
    // line, and LM 10 is not stored twice.
    EXPECT_FALSE(parser.feed("\r\nXP 5\r\n", 8));
    parser.finish();
    EXPECT_EQ(entries(list), std::vector<std::string> { "LM 10" });
}

// An empty piece may come without a buffer at all.
TEST(Reader, AnEmptyPieceWithoutABufferReadsNothing)
{
    CommandList lines;
    CommandFileParser parser(lines);
    // No bytes is not the end of the input, so the answer stays true both before the first line
    // and after its CR.
    EXPECT_TRUE(parser.feed(nullptr, 0));
    EXPECT_TRUE(parser.feed("LL 5\r", 5));
    EXPECT_TRUE(parser.feed(nullptr, 0));
    parser.finish();
    EXPECT_EQ(lines.size(), 1u);
}
