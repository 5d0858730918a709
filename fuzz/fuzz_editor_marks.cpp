// The editor's marks kept up edit by edit against a check of every line: the input is a
// run of edits (text typed, deleted, undone, redone, anywhere in the memo, with checks in
// between), and after it each line's mark must be the one the check gives its text.

#include "commandmemo.h"
#include "fuzzqtapp.h"
#include "fuzzsupport.h"
#include "linemarks.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// Pieces the edits type: parts of commands, blanks, tabs and line ends.
const char* const kPieces[] = { "LL", "LM", "XX", "TS", "#", " ", "\t", "\n", "\n\n", "1", "x", "$", "-",
    "2 ", " LL 5\n", "qq\n", "LM 1\n" };

LineMark markOfCheck(const LineCheck& check)
{
    if (check.stopsPass())
        return LineMark::Stops;
    return check.isWarning() ? LineMark::Ignored : LineMark::None;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication<QApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CommandMemo memo;
    memo.setPlainText(QStringLiteral("LM 10\nLL x\nTX a\n XP 1\n"));
    if (size > 0 && (data[0] & 1) != 0)
        memo.marks().checkAll();
    QTextDocument& document = *memo.document();
    for (size_t i = 0; i + 3 <= size; i += 3) {
        const int length = document.characterCount();
        QTextCursor cursor(&document);
        cursor.setPosition(data[i + 1] % length);
        switch (data[i] % 6) {
        case 0:
        case 1:
            cursor.insertText(QString::fromLatin1(kPieces[data[i + 2] % std::size(kPieces)]));
            break;
        case 2:
            cursor.setPosition(
                std::min(cursor.position() + data[i + 2] % 16, length - 1), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            break;
        case 3:
            document.undo();
            break;
        case 4:
            document.redo();
            break;
        default:
            memo.marks().checkAll();
            break;
        }
    }
    memo.marks().checkAll();
    std::string memoLine;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        FUZZ_CHECK(LineMarks::markOf(block) == markOfCheck(LineMarks::checkOf(block, memoLine)));
    return 0;
}
