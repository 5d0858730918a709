/*
 * Builds the rows that the hostile tests loop over: raw file contents, and command lists paired
 * with the error text their pass must end with. Helpers private to this file make the byte
 * strings, and alphabetRun fills the long text commands. Nothing is kept between calls and the
 * random seeds are fixed, so the recording-surface tests and the Qt tests get equal rows.
 */
#include "hostilecases.h"

#include <random>
#include <string_view>

namespace {

// mt19937's sequence is fixed by the standard, so the bytes are the same everywhere.
std::string randomBytes(size_t size, unsigned seed, std::string_view leaveOut = {})
{
    std::mt19937 gen(seed);
    std::string bytes;
    // A left-out byte is dropped and another drawn, so the result still has exactly `size` bytes;
    // leaving out all 256 values would loop forever.
    while (bytes.size() < size) {
        const char c = static_cast<char>(gen() & 0xFF);
        if (leaveOut.find(c) == std::string_view::npos)
            bytes += c;
    }
    return bytes;
}

std::string utf16le(std::string_view ascii)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::string allByteValues()
{
    std::string bytes;
    for (int round = 0; round < 8; ++round) {
        // 7 is odd, so b * 7 modulo 256 meets each value once per round: round 0 starts 0, 7, 14
        // and round 1 starts 1, 8, 15.
        for (int b = 0; b < 256; ++b)
            bytes += static_cast<char>((b * 7 + round) & 0xFF);
    }
    return bytes;
}

} // namespace

std::vector<GarbageFile> garbageFiles()
{
    // The length is given because the bytes contain NULs, and the literal is split because the
    // \x7F escape would take the E after it as a hex digit.
    std::string executable("\x7F"
                           "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0",
        20);
    executable += randomBytes(4000, 7);
    return {
        { "random bytes", randomBytes(64 * 1024, 1) },
        { "random bytes without a line end or Ctrl-Z", randomBytes(1 << 20, 2, "\r\x1A") },
        { "random bytes without NUL or Ctrl-Z", randomBytes(64 * 1024, 3, std::string_view("\0\x1A", 2)) },
        { "every byte value, shuffled", allByteValues() },
        { "UTF-16 text with a byte-order mark", utf16le("LM 10\r\nTX hello\r\nLL 20\r\n") },
        { "the start of an executable", executable },
        { "CR alone, many times", std::string(100000, '\r') },
        { "LF alone, many times", std::string(100000, '\n') },
        { "digits without end", "XP " + std::string(5000, '9') },
    };
}

std::vector<CommandCase> absurdNumberCases()
{
    // Starts with the quote that closes the argument. A row supplies the opening quote and keeps
    // the space after the command: ' 2147483648' is not a valid integer value.
    const std::string notValid = "' is not a valid integer value.";
    return {
        { "largest margins", { "LM 2147483647", "TM 2147483647", "LL 10", "TX far" }, "" },
        { "most negative margins", { "LM -2147483647", "TM $80000000", "LD 10" }, "" },
        { "largest positions", { "XP 2147483647", "YP $7FFFFFFF", "LL 2147483647", "LD 2147483647" }, "" },
        { "most negative positions", { "XP -2147483647", "YP $80000000", "LR 2147483647", "LU $80000000" },
            "" },
        { "moves that wrap around",
            { "ML $7FFFFFFF", "ML $7FFFFFFF", "MD $FFFFFFFF", "MU $80000000", "SP", "RP" }, "" },
        { "font sizes at both ends",
            { "TS 2147483647", "TX a", "TS $80000000", "TX b", "TS -2147483647", "TT c", "TS 1610612735",
                "TX d" },
            "" },
        { "angles at both ends", { "TD 2147483647", "TT a", "TD $80000000", "TT b" }, "" },
        { "buffer counts at both ends", { "BT abc", "TB $80000000", "TB 2147483647", "TB -2147483647" }, "" },
        { "one past the largest", { "XP 2147483648" }, "' 2147483648" + notValid },
        { "the most negative in decimal", { "XP -2147483648" }, "' -2147483648" + notValid },
        { "one past the largest in hex", { "XP $100000000" }, "' $100000000" + notValid },
        { "the longest argument, all digits", { "XP " + std::string(120, '9') },
            "' " + std::string(99, '9') + notValid },
    };
}

std::vector<CommandCase> rotatedTextCases()
{
    const char* const angles[]
        = { "0", "45", "90", "-90", "359", "360", "3600000", "2147483647", "$80000000" };
    const char* const sizes[] = { "1", "12", "500", "2147483647", "-2147483647", "0" };
    std::vector<CommandCase> cases;
    for (const char* angle : angles) {
        for (const char* size : sizes) {
            const std::string ts = std::string("TS ") + size;
            const std::string td = std::string("TD ") + angle;
            // The size stays last in the name: the Qt test picks the rows that must show ink by
            // the ending "TS 12".
            cases.push_back({ td + ", " + ts, { "XP 10", "YP 20", ts, td, "TT " + alphabetRun(300) }, "" });
        }
    }
    return cases;
}

std::vector<std::string> bufferDrainLines()
{
    std::vector<std::string> lines { "XP 10", "YP 20", "BT " + alphabetRun(1200) };
    // One TB more than the characters kept, so that the last one runs on an empty buffer.
    lines.insert(lines.end(), 1001, "TB 1");
    return lines;
}

std::string alphabetRun(size_t length)
{
    std::string s;
    // A shorter run is the start of a longer one, so a text cut from 300 characters can be
    // compared with alphabetRun(250).
    for (size_t i = 0; i < length; ++i)
        s += static_cast<char>('a' + i % 26);
    return s;
}
