#pragma once

#include "testkit/BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The source tree as the checks of its rules read it.
namespace halvoro::test {

// The text of a file by its path relative to the source root; "" when it cannot be read.
inline QString readSource(const QString& relativePath) {
    QFile file(sourceRoot() + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Every .h and .cpp under `folder` of the source tree, as sorted paths relative to the root.
inline QStringList sourcesUnder(const QString& folder) {
    QStringList paths;
    QDirIterator files(sourceRoot() + QLatin1Char('/') + folder,
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << QDir(sourceRoot()).relativeFilePath(files.next());
    paths.sort();
    return paths;
}

// One finding a line, for a failure message.
inline std::string joinedLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines)
        out += line + '\n';
    return out;
}

} // namespace halvoro::test
