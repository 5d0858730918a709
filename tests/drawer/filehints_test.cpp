// Advice on files that are not what the reader expects; a file as the reader expects it,
// Cyrillic in code page 866 included, gets none.

#include "filehints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FileHints, TellWhatTheFileIs)
{
    using H = FileHint;
    struct Row {
        const char* name;
        // A std::string, so that a row can hold NUL bytes. Those rows pass an explicit length,
        // since a plain literal would end at the first NUL: 6 bytes, the NUL and 6 more make 13.
        std::string bytes;
        // Compared in order, line ends before encoding. NotCommandText stands alone: the ELF and
        // PDF rows also have LF without CR, yet expect no second hint.
        std::vector<FileHint> hints;
    };
    const std::string cp866Greeting = "TX \x8f\xe0\xa8\xa2\xa5\xe2\r\n"; // "Привет"
    // Bytes after a Ctrl-Z are not judged: a CR there does not count as a line end, and NULs there
    // do no harm. A lone CR or a missing line end gives no hint either. A UTF-8 character cut off
    // at the end of the bytes still counts as UTF-8.
    const Row rows[] = {
        { "empty", "", {} },
        { "CR LF, ASCII", "LM 20\r\nTX Invoice\r\n", {} },
        { "CR only", "LM 20\rTX a\r", {} },
        { "CR LF, Cyrillic in code page 866", "TS 12\r\n" + cp866Greeting, {} },
        { "box drawing in code page 866", "TX \xc9\xcd\xcd\xbb\r\n", {} },
        { "no line end at all", "LL 10", {} },
        { "LF only", "LM 20\nTX Invoice\n", { H::NoCarriageReturns } },
        { "LF only, a CR after the Ctrl-Z", "LL 5\n\x1a\r\n", { H::NoCarriageReturns } },
        { "UTF-8 with CR LF", "TX \xd0\x9f\xd1\x80\xd0\xb8\r\n", { H::Utf8Text } },
        { "UTF-8 with LF", "TX \xd0\x9f\xd1\x80\xd0\xb8\n", { H::NoCarriageReturns, H::Utf8Text } },
        { "UTF-8 byte order mark", "\xef\xbb\xbfLL 5\r\n", { H::Utf8Text } },
        { "UTF-8 cut at the end of what was read", "TX \xd0\x9f\xd1", { H::Utf8Text } },
        { "NUL byte", std::string("LL 5\r\n\0LD 5\r\n", 13), { H::NotCommandText } },
        { "NUL after the Ctrl-Z", std::string("LL 5\r\n\x1a\0\0", 9), {} },
        { "ELF program",
            std::string("\x7f"
                        "ELF\x02\x01\x01\0\0\n",
                10),
            { H::NotCommandText } },
        { "PNG image", "\x89PNG\r\n\x1a\n", { H::NotCommandText } },
        { "JPEG image", "\xff\xd8\xff\xe0", { H::NotCommandText } },
        { "PDF document", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", { H::NotCommandText } },
        { "gzip archive", "\x1f\x8b\x08", { H::NotCommandText } },
        { "zip archive", "PK\x03\x04", { H::NotCommandText } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fileHints(row.bytes), row.hints);
    }
}
