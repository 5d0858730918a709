#pragma once
// What the command-line renderer's check says of a command file, for the viewer's tests
// that hold the editor's marks to it.

#include <QString>
#include <QStringList>

#include <map>
#include <string>

// What `tessaglyph-render --check=all` says of the file at `path`, line by line, in its
// order: "LINE: MESSAGE".
QStringList rendererCheck(const std::string& path);

// The same, by the file's line: the message said of each line, the last where there are two.
std::map<int, QString> rendererCheckByLine(const std::string& path);
