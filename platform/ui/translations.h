#pragma once
// The desktop's language: Qt's own texts (the print dialog, the message boxes' buttons) and
// the program's, from translation files. A language without a translation keeps the
// English texts, and so does the C locale.

#include <QString>

class QLocale;

// Installs on the application, for the languages of `locale`, Qt's translation
// (qtbase_LANG.qm from Qt's translations folder) and the program's own
// (PROGRAM_LANG.qm from `folder`). Call once the application object exists and before any
// window is built. The translators live as long as the application object.
void installTranslations(const QLocale& locale, const QString& program, const QString& folder);

// The folder of the program's translations: share/tessaglyph/translations beside the
// folder of the program file, as installed (bin/ and share/ under one prefix) and in the
// build tree.
QString translationsFolder();
