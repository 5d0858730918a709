#include "messagetexts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace {

// Every message that reaches the boxes, as the drawer (reader.cpp, numbers.cpp) and the
// printing layer (printer.cpp, printpass.cpp, qprintersheet.cpp) and the viewer's print
// handler write it, without its full stop; %1 stands for the part that changes. A new
// message there needs its row here.
constexpr const char* kContext = "ErrorBox";
constexpr const char* kMessages[] = {
    QT_TRANSLATE_NOOP("ErrorBox", "File not found"),
    QT_TRANSLATE_NOOP("ErrorBox", "Invalid filename"),
    QT_TRANSLATE_NOOP("ErrorBox", "Too many open files"),
    QT_TRANSLATE_NOOP("ErrorBox", "File access denied"),
    QT_TRANSLATE_NOOP("ErrorBox", "I/O error %1"),
    QT_TRANSLATE_NOOP("ErrorBox", "'%1' is not a valid integer value"),
    QT_TRANSLATE_NOOP("ErrorBox", "Printing in progress"),
    QT_TRANSLATE_NOOP("ErrorBox", "There is no default printer currently selected"),
    QT_TRANSLATE_NOOP("ErrorBox", "Operation not supported on selected printer"),
    QT_TRANSLATE_NOOP("ErrorBox", "Printer selected is not valid"),
    QT_TRANSLATE_NOOP("ErrorBox", "The print system cannot be reached"),
    QT_TRANSLATE_NOOP("ErrorBox", "The queue of %1 does not accept jobs"),
    QT_TRANSLATE_NOOP("ErrorBox", "The print job could not be finished"),
    QT_TRANSLATE_NOOP("ErrorBox", "The print system did not take the job: %1"),
    QT_TRANSLATE_NOOP("ErrorBox", "Cannot start a new page"),
    QT_TRANSLATE_NOOP("ErrorBox", "The sheets before it were printed"),
    QT_TRANSLATE_NOOP("ErrorBox", "The sheets before it wait in the queue of %1, which is stopped"),
    QT_TRANSLATE_NOOP("ErrorBox", "The job waits in the queue of %1, which is stopped"),
};

// The pattern that matches the English message `source`, %1 catching any text.
QRegularExpression patternOf(const char* source)
{
    QStringList parts = QString::fromLatin1(source).split(QStringLiteral("%1"));
    for (QString& part : parts)
        part = QRegularExpression::escape(part);
    const QString pattern = parts.join(QStringLiteral("(.*)"));
    return QRegularExpression(
        QRegularExpression::anchoredPattern(pattern), QRegularExpression::DotMatchesEverythingOption);
}

// One sentence, if it is one of the messages.
std::optional<QString> translatedSentence(const QString& sentence)
{
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> all;
        for (const char* source : kMessages)
            all.push_back(patternOf(source));
        return all;
    }();
    for (size_t i = 0; i < patterns.size(); ++i) {
        const QRegularExpressionMatch match = patterns[i].match(sentence);
        if (!match.hasMatch())
            continue;
        QString text = QCoreApplication::translate(kContext, kMessages[i]);
        return match.lastCapturedIndex() >= 1 ? text.arg(match.captured(1)) : text;
    }
    return std::nullopt;
}

// The message whole, or split at each ". " into a message and the sentences after it.
std::optional<QString> translatedText(const QString& text)
{
    if (std::optional<QString> whole = translatedSentence(text))
        return whole;
    const QString separator = QStringLiteral(". ");
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, at + 1)) {
        const std::optional<QString> head = translatedSentence(text.left(at));
        if (!head)
            continue;
        if (const std::optional<QString> tail = translatedText(text.mid(at + separator.size())))
            return *head + separator + *tail;
    }
    return std::nullopt;
}

} // namespace

QString translatedMessage(const QString& message) { return translatedText(message).value_or(message); }
