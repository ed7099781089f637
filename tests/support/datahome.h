#pragma once
// A fresh data folder (XDG_DATA_HOME) for a test: the games' relations and
// notes of one test never reach another.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace karvel::test {

/// XDG_DATA_HOME is a fresh folder for as long as this lives.
class DataHome {
public:
    DataHome()
        : m_old(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
    }
    ~DataHome() { qputenv("XDG_DATA_HOME", m_old); }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    /// The folder of the games' data files.
    QString games() const { return m_dir.path() + QStringLiteral("/Karvel/games"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

} // namespace karvel::test
