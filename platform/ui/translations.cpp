/*
 * Loads each translation into a translator of its own and installs it only if a file was found.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

void installTranslation(const QLocale& locale, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void installTranslations(const QLocale& locale, const QString& program, const QString& folder)
{
    installTranslation(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed last because Qt searches the newest translator first: the program's text wins
    // where both files translate the same one.
    installTranslation(locale, program, folder);
}

QString translationsFolder()
{
    // Resolves the ".." in the text alone: /opt/bin/../share becomes /opt/share.
    return QDir::cleanPath(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tessaglyph/translations"));
}
