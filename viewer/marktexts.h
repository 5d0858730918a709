#pragma once
// What the editor's marks say, in the desktop's language where a translation exists: the
// check's messages in the words of the renderer's check and of the error box.

#include "linecheck.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <optional>

class MarkTexts {
    Q_DECLARE_TR_FUNCTIONS(MarkTexts)

public:
    // The message of `check`; empty when it found nothing.
    static QString fault(const LineCheck& check);
    // The tooltip of a line: its line in the file when known, the message of its check,
    // and the line that stops the pass before it, if one does, as the gutter numbers it
    // ("+" for a line added in the editor). Empty when there is nothing to say.
    static QString toolTip(
        const LineCheck& check, std::optional<size_t> fileLine, const std::optional<QString>& stoppedAt);
};
