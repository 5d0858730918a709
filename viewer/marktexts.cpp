#include "marktexts.h"

#include "ansi.h"

#include <QStringList>

namespace {

// A line feed inside the line shows as the memo shows it.
QString subjectOf(const LineCheck& check) { return fromAnsi(check.subject).replace(u'\n', u'\u240A'); }

} // namespace

// The words here are those of lineFaultMessage, with the error box's full stop after a
// stopping line's message; a test holds the two together.
QString MarkTexts::fault(const LineCheck& check)
{
    switch (check.fault) {
    case LineFault::BadNumber:
        return tr("'%1' is not a valid integer value.").arg(subjectOf(check));
    case LineFault::UnknownCommand:
        return tr("warning: unknown command '%1'").arg(subjectOf(check));
    case LineFault::CommandNotInColumn1:
        return tr("warning: command '%1' not in column 1 is ignored").arg(subjectOf(check));
    case LineFault::None:
        break;
    }
    return {};
}

QString MarkTexts::toolTip(
    const LineCheck& check, std::optional<size_t> fileLine, const std::optional<QString>& stoppedAt)
{
    QStringList parts;
    if (check.fault != LineFault::None) {
        if (fileLine)
            parts << tr("Line %1 of the file.").arg(*fileLine);
        parts << fault(check);
    }
    if (stoppedAt && *stoppedAt == u'+')
        parts << tr("A pass never reaches this line: a line added in the editor stops it.");
    else if (stoppedAt)
        parts << tr("A pass never reaches this line: line %1 stops it.").arg(*stoppedAt);
    return parts.join(u'\n');
}
