#pragma once
// The "Open Recent" submenu.

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;

namespace karvel {

/// Fills a menu with the reports opened last, newest first, each shown as
/// its path in plain text, and "Clear Menu" below them; keeps the list in
/// the settings whenever it changes.
class RecentReportsMenu : public QObject {
    Q_OBJECT
public:
    RecentReportsMenu(QMenu* menu, const QStringList& reports, QObject* parent = nullptr);

    const QStringList& reports() const { return m_reports; }
    /// Puts a report first (a successful opening).
    void add(const QString& path);
    /// Takes a report off the list (one that cannot be opened any more).
    void remove(const QString& path);
    /// Empties the list.
    void clear();

signals:
    /// The user chose a report.
    void chosen(const QString& path);

private:
    void setReports(QStringList reports);
    void rebuild();

    QMenu* m_menu = nullptr;
    QStringList m_reports;
};

} // namespace karvel
