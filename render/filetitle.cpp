/*
 * Reduces a command file's path to its last component, with a fixed phrase for "-".
 */
#include "filetitle.h"

#include "options.h"

#include <QFileInfo>

QString fileTitle(const std::string& file)
{
    if (file == kStdStream)
        return QStringLiteral("standard input");
    return QFileInfo(QString::fromStdString(file)).fileName();
}
