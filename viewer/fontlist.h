#pragma once
// The fixed-pitch font list: the installed faces that have a fixed pitch and come in the
// Western character set, one entry per face, sorted without regard to case.

#include "fontreport.h"

#include <QStringList>

// The enumeration callback: appends the report's face to `list` when it is in the Western
// character set, has a fixed pitch, and is not the same name, case ignored, as the last
// entry. Always returns 1, to go on.
int FontEnumProc(const LogFont& font, QStringList& list);

// Two face names compared in the user's locale with case ignored: <0, 0 or >0.
int compareFaceNames(const QString& a, const QString& b);

// The list, from the faces that `enumerate` reports, sorted by compareFaceNames. Names the
// enumeration added twice stay twice.
QStringList GetFixedFontList(const FontEnumerator& enumerate = enumFontFamilies);
