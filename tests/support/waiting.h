#pragma once
// Waiting for a state rather than for a while: each wait polls its
// condition, running the event loop, until it holds or a generous deadline
// has passed, and says whether it held.

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QString>
#include <QTest>

#include <filesystem>
#include <memory>
#include <system_error>

namespace karvel::test {

/// Every event posted to this thread before the call has been delivered
/// (a marker posted now is delivered after them). After a reading's thread
/// was stopped and waited for, what it posted has then arrived, so a test
/// can check that nothing followed.
inline bool DeliverPostedEvents()
{
    auto delivered = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [delivered] { *delivered = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([delivered] { return *delivered; }, 20000);
}

/// The file system's clock has moved past path's modification time: a file
/// written from now on gets another time than path has (a probe beside it
/// is written until it does, then removed).
inline bool WaitForANewFileTime(const QString& path)
{
    namespace fs = std::filesystem;
    const fs::path file(QFile::encodeName(path).toStdString());
    const fs::path probe(file.string() + ".time-probe");
    std::error_code error;
    const fs::file_time_type before = fs::last_write_time(file, error);
    if (error)
        return false;
    const bool moved = QTest::qWaitFor(
        [&] {
            QFile out(QFile::decodeName(probe.c_str()));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            out.write("x");
            out.close();
            std::error_code probeError;
            const fs::file_time_type now = fs::last_write_time(probe, probeError);
            return !probeError && now > before;
        },
        5000);
    fs::remove(probe, error);
    return moved && !error;
}

} // namespace karvel::test
