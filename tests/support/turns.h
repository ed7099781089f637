#pragma once
// Successive turns of one game, made by the report generator.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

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

/// Twelve turns of one game made once for the whole test program (seed 4:
/// turns 66 to 77), copied on demand: the first count of them into a folder
/// as t1.txt, t2.txt and so on. Returns the copies' paths.
inline QStringList CopyTurns(const QString& folder, int count, int first = 1)
{
    static const auto made = [] {
        auto dir = std::make_unique<QTemporaryDir>();
        QStringList paths = MakeTurns(dir->filePath(QStringLiteral("t")), 12);
        return std::make_pair(std::move(dir), paths);
    }();
    QStringList copies;
    for (int t = first; t < first + count && t <= made.second.size(); ++t) {
        const QString copy = folder + QStringLiteral("/t") + QString::number(t) + QStringLiteral(".txt");
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(made.second[t - 1], copy)) << copy.toStdString();
        copies.append(copy);
    }
    return copies;
}

} // namespace karvel::test
