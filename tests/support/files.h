#pragma once
// Report files the tests write: a fixture with some bytes replaced, and a
// report big enough that its reading takes a while.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace karvel::test {

/// Writes the fixture's bytes to path with `from` replaced by `to` (which
/// must occur) and returns path.
inline QString WriteVariant(const QString& fixture, const QByteArray& from, const QByteArray& to, const QString& path)
{
    QFile in(fixture);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << fixture.toStdString();
    QByteArray bytes = in.readAll();
    EXPECT_TRUE(bytes.contains(from)) << from.toStdString();
    bytes.replace(from, to);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    out.write(bytes);
    return path;
}

/// Writes a report of some megabytes (60,000 system blocks) to path, so
/// that a reading takes a while, and returns path.
inline QString WriteBigReport(const QString& path)
{
    QByteArray text = "  Rizad Vantor game big report for Zorgs, turn 3\n\nSize: 2000.0\n\n";
    for (int k = 0; k < 60000; ++k) {
        const QByteArray name = "S" + QByteArray::number(k);
        text += "Full Report on System " + name + " (Klingons)\n\nName ID X Y\n---- -- - -\n" + name + " "
            + QByteArray::number(k) + " " + QByteArray::number(k % 400 - 200) + ".00 "
            + QByteArray::number(k / 400 - 75) + ".00 10.00 5.00 5.00 1.00 - 0.00 0.00 0.00\n\n";
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
    return path;
}

} // namespace karvel::test
