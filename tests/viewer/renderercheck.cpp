/*
 * Runs the renderer as a child process, keeps the output lines that begin with the file's path and
 * a digit, and splits those into a map.
 */
#include "renderercheck.h"

#include <gtest/gtest.h>

#include <QProcess>

QStringList rendererCheck(const std::string& path)
{
    QProcess render;
    render.start(TESSAGLYPH_RENDER, { "--check=all", QString::fromStdString(path) });
    EXPECT_TRUE(render.waitForFinished(30000));
    QStringList said;
    const QString prefix = QString::fromStdString(path) + u':';
    for (const QString& out : QString::fromUtf8(render.readAllStandardOutput()).split(u'\n')) {
        // The size test keeps the index in range when nothing follows the prefix.
        if (out.startsWith(prefix) && out.size() > prefix.size() && out[prefix.size()].isDigit())
            said << out.mid(prefix.size());
    }
    return said;
}

std::map<int, QString> rendererCheckByLine(const std::string& path)
{
    std::map<int, QString> said;
    for (const QString& line : rendererCheck(path)) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        bool number = false;
        const int at = line.left(colon).toInt(&number);
        // "12: bad" has its colon at 2: key 12, text from index 4.
        if (colon > 0 && number)
            said[at] = line.mid(colon + 2);
    }
    return said;
}
