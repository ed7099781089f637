#pragma once
// Successive turns of one game, made by the report generator.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace karvel::test {

/// Writes that many successive turns of one game (small ones, some tens of
/// kilobytes each) to PREFIX1.txt, PREFIX2.txt and so on, and returns their
/// paths, or none when the generator failed.
inline QStringList MakeTurns(const QString& prefix, int turns, int seed = 4)
{
    QProcess generator;
    generator.start(QStringLiteral("python3"),
                    {QStringLiteral(KARVEL_MAKE_REPORT), QStringLiteral("--seed"), QString::number(seed),
                     QStringLiteral("--size-mb"), QStringLiteral("0.05"), QStringLiteral("--turns"),
                     QString::number(turns), QStringLiteral("--out-prefix"), prefix});
    if (!generator.waitForFinished(60000) || generator.exitStatus() != QProcess::NormalExit
        || generator.exitCode() != 0) {
        ADD_FAILURE() << "make-report failed: " << generator.readAllStandardError().toStdString();
        return {};
    }
    QStringList paths;
    for (int t = 1; t <= turns; ++t)
        paths.append(prefix + QString::number(t) + QStringLiteral(".txt"));
    return paths;
}

} // namespace karvel::test
