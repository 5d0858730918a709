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

} // namespace

QByteArray forTheWeb(const QByteArray& svg, QSizeF sheetMm)
{
    QString text = QString::fromUtf8(svg);
    const QString w = QString::number(sheetMm.width());
    const QString h = QString::number(sheetMm.height());
    static const QRegularExpression size(QStringLiteral("width=\"[^\"]*mm\" height=\"[^\"]*mm\""));
    replaceFirst(text, size, QStringLiteral("width=\"%1mm\" height=\"%2mm\"").arg(w, h));
    static const QRegularExpression viewBox(QStringLiteral("viewBox=\"[^\"]*\""));
    replaceFirst(text, viewBox, QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(w, h));
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"']*)\""));
    text.replace(family, QStringLiteral("font-family=\"'\\1', monospace\""));
    return text.toUtf8();
}
