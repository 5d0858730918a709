/*
 * Filters the reported fonts one by one into a list of face names, then sorts it with the same
 * collator that the callback uses to spot repeats.
 */
#include "fontlist.h"

#include <QCollator>

#include <algorithm>
#include <cstring>

namespace {

const QCollator& faceNameCollator()
{
    static const QCollator collator = [] {
        QCollator c { QLocale() };
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

QString faceNameOf(const LogFont& font)
{
    const char* name = font.lfFaceName.data();
    // Stops at the array's end when the name fills it with no terminating zero.
    const size_t length = strnlen(name, font.lfFaceName.size());
    return QString::fromUtf8(name, static_cast<qsizetype>(length));
}

} // namespace

int compareFaceNames(const QString& a, const QString& b) { return faceNameCollator().compare(a, b); }

int FontEnumProc(const LogFont& font, QStringList& list)
{
    const QString face = faceNameOf(font);
    if (font.lfCharSet != ANSI_CHARSET)
        return 1;
    if ((font.lfPitchAndFamily & FIXED_PITCH) == 0)
        return 1;
    // Only the last entry is compared, so repeats must arrive in a row to be dropped: A, A, B, A
    // leaves A, B, A.
    if (!list.isEmpty() && compareFaceNames(face, list.last()) == 0)
        return 1;
    list.append(face);
    return 1;
}

QStringList GetFixedFontList(const FontEnumerator& enumerate)
{
    QStringList list;
    enumerate([&list](const LogFont& font) { return FontEnumProc(font, list); });
    std::sort(list.begin(), list.end(),
        [](const QString& a, const QString& b) { return compareFaceNames(a, b) < 0; });
    return list;
}
