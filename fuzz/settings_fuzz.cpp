// libFuzzer target over the reading of the viewer's settings file: any bytes
// as the file are read without a crash, and what is read is what the viewer
// may use (at most ten recent reports, none empty, none twice).
#include "mainwindow/viewersettings.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void expect(bool condition)
{
    if (!condition)
        __builtin_trap();
}

/// A folder of the process's own for the settings files.
const QString& folder()
{
    static const QString path = [] {
        char name[] = "/tmp/karvel-fuzz-settings-XXXXXX";
        const char* made = ::mkdtemp(name);
        if (!made)
            std::abort();
        // Empty at the end: each input's file is removed after it.
        static const std::string made_path = made;
        std::atexit([] { ::rmdir(made_path.c_str()); });
        return QString::fromLocal8Bit(made);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A new name every time: QSettings keeps the files it read.
    static std::uint64_t runs = 0;
    const QString path = folder() + QStringLiteral("/Karvel%1.conf").arg(++runs);
    {
        QFile file(path);
        expect(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    {
        QSettings stored(path, QSettings::IniFormat);
        const karvel::ViewerSettings read = karvel::ViewerSettings::readFrom(stored);
        expect(read.recentReports.size() <= karvel::ViewerSettings::MaxRecent);
        QSet<QString> seen;
        for (const QString& report : read.recentReports) {
            expect(!report.isEmpty() && !seen.contains(report));
            seen.insert(report);
        }
        expect(karvel::CleanRecent(read.recentReports) == read.recentReports);
    }
    QFile::remove(path);
    return 0;
}
