#pragma once
// Watching the open report's file for changes on disk.

#include <QObject>
#include <QString>

#include <cstdint>

class QFileSystemWatcher;

namespace karvel {

/// Watches one file: tells once when it changed on disk after watch() was
/// called, whether it was written over or replaced by another file of its
/// name (as editors save, by a rename). It never reloads anything itself.
class ReportWatcher : public QObject {
    Q_OBJECT
public:
    explicit ReportWatcher(QObject* parent = nullptr);

    /// Watches path from now on, as it is now.
    void watch(const QString& path);
    /// Watches nothing.
    void stop();
    QString path() const { return m_path; }

signals:
    /// The watched file is no longer the one watch() saw.
    void changed();

private:
    /// What tells one version of a file from another.
    struct Stamp {
        bool exists = false;
        std::int64_t size = 0;
        std::int64_t modified = 0; ///< nanoseconds
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const QString& path);
    void look();

    QFileSystemWatcher* m_watcher = nullptr;
    QString m_path;
    Stamp m_stamp;
    bool m_told = false;
};

} // namespace karvel
