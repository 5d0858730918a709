#pragma once
// The command list as the editor's memo holds it, and back. The memo's text is one line
// per entry, each line ended; a line feed inside an entry stays inside its line, shown as
// the symbol for a line feed. The text read back gives one line per line of the memo,
// except that a last line that is empty is not counted, each cut to 4096 characters.

#include "commandlist.h"

#include <QString>

class QPlainTextEdit;

#include <string>
#include <vector>

inline constexpr qsizetype kMemoLineLength = 4096;

// The memo's text for the entries of `lines` (code page 1251), each followed by a line end.
QString memoTextOf(const CommandList& lines);

// The lines of the memo's `text`, in code page 1251.
std::vector<std::string> memoLinesOf(const QString& text);

// One line of the memo (the text of one of its lines, without its line end) as it goes
// back into the command list: cut to 4096 characters, in code page 1251.
std::string memoLineOf(QString line);

// The text of `memo` as it holds it: lines ended by line feeds, every other character kept
// (a no-break space too, which the memo's plain text would turn into a blank).
QString memoText(const QPlainTextEdit& memo);
