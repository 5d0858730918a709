// An SVG drawing made fit for the web: the sheet's size in millimetres and a generic face
// after every font family, whatever the face's name holds; the drawn text is left alone.

#include "webdrawing.h"

#include <gtest/gtest.h>

TEST(WebDrawing, SheetSizeAndMonospace)
{
    struct Row {
        const char* name;
        QByteArray svg;
        QByteArray expected;
    };
    const Row rows[] = {
        { "size and view box", R"(<svg width="209.889mm" height="297.039mm" viewBox="0 0 209.889 297.039">)",
            R"(<svg width="210mm" height="297mm" viewBox="0 0 210 297">)" },
        { "every family", R"(<g font-family="Courier New"/><text font-family="Liberation Mono">a</text>)",
            R"(<g font-family="'Courier New', monospace"/><text font-family="'Liberation Mono', monospace">a</text>)" },
        { "quote and backslash in a face's name", R"(<g font-family="O'Brien\Mono"/>)",
            R"(<g font-family="'O\'Brien\\Mono', monospace"/>)" },
        { "drawn text as it is", R"(<text>font-family=&quot;x&quot;</text>)",
            R"(<text>font-family=&quot;x&quot;</text>)" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(forTheWeb(row.svg, QSizeF(210, 297)), row.expected);
    }
}
