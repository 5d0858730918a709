/*
 * Edits the SVG as text, with regular expressions instead of an XML parser. The sheet size and the
 * view box are replaced at their first match, which relies on the root element coming first; the
 * font families are then rewritten throughout. A pattern that finds nothing leaves the text as it
 * was.
 */
#include "webdrawing.h"

#include <QRegularExpression>
#include <QString>

namespace {

// The first match of `pattern` in `text` replaced by `replacement`.
void replaceFirst(QString& text, const QRegularExpression& pattern, const QString& replacement)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(), replacement);
}

// `text` with every font family as a CSS string followed by the generic monospace.
QString withMonospace(const QString& text)
{
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
    QString out;
    qsizetype from = 0;
    for (auto it = family.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString face = m.captured(1);
        // Backslashes are doubled first; the other way round, the one put before an apostrophe
        // would be doubled too.
        face.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        // The text between the last match and this one is copied as it stands.
        out += QStringView(text).sliced(from, m.capturedStart() - from);
        out += QStringLiteral("font-family=\"'%1', monospace\"").arg(face);
        from = m.capturedEnd();
    }
    // The rest after the last match, or the whole text when there was none.
    out += QStringView(text).sliced(from);
    return out;
}

} // namespace

QByteArray forTheWeb(const QByteArray& svg, QSizeF sheetMm)
{
    QString text = QString::fromUtf8(svg);
    // QString::number ignores the locale and drops trailing zeros, so a width of 210.0 is written
    // as 210.
    const QString w = QString::number(sheetMm.width());
    const QString h = QString::number(sheetMm.height());
    static const QRegularExpression size(QStringLiteral("width=\"[^\"]*mm\" height=\"[^\"]*mm\""));
    replaceFirst(text, size, QStringLiteral("width=\"%1mm\" height=\"%2mm\"").arg(w, h));
    static const QRegularExpression viewBox(QStringLiteral("viewBox=\"[^\"]*\""));
    replaceFirst(text, viewBox, QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(w, h));
    return withMonospace(text).toUtf8();
}
