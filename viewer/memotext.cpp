/*
 * Converts entries to memo text and back, swapping line feeds inside an entry for a symbol, so
 * that a plain line feed only ever ends a line.
 */
#include "memotext.h"

#include "ansi.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// How a line feed inside an entry shows in the memo, where a plain one would end the line.
constexpr char16_t kLineFeedSymbol = u'\u240A';

} // namespace

QString memoTextOf(const CommandList& lines)
{
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        QString line = fromAnsi(lines[i]);
        line.replace(u'\n', kLineFeedSymbol);
        text += line;
        text += u'\n';
    }
    return text;
}

std::vector<std::string> memoLinesOf(const QString& text)
{
    QStringList pieces = text.split(u'\n');
    // The split gives at least one piece even for empty text, so last() is valid. A text of two
    // ended lines gives three pieces, the last one empty.
    if (pieces.last().isEmpty())
        pieces.removeLast();
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(pieces.size()));
    for (QString& piece : pieces)
        lines.push_back(memoLineOf(std::move(piece)));
    return lines;
}

std::string memoLineOf(QString line)
{
    line.truncate(kMemoLineLength);
    line.replace(kLineFeedSymbol, u'\n');
    return toAnsi(line);
}

QString memoText(const QPlainTextEdit& memo)
{
    // The raw text parts its blocks with paragraph separators.
    return memo.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}
