/*
 * Keeps the list of recent reports and its menu in step. The constructor cleans the list it is
 * given and builds the menu from it; later changes go through setReports, which stores the list
 * and then builds the menu anew. Choosing an entry only emits a signal and leaves the list as it
 * is.
 */
#include "mainwindow/recentreportsmenu.h"

#include "mainwindow/viewersettings.h"

#include <QAction>
#include <QMenu>

namespace karvel {

RecentReportsMenu::RecentReportsMenu(QMenu* menu, const QStringList& reports, QObject* parent)
    : QObject(parent)
    , m_menu(menu)
    , m_reports(CleanRecent(reports))
{
    rebuild();
}

void RecentReportsMenu::add(const QString& path)
{
    setReports(WithRecent(m_reports, path));
}

void RecentReportsMenu::remove(const QString& path)
{
    if (!m_reports.contains(path))
        return;
    QStringList reports = m_reports;
    reports.removeAll(path);
    setReports(reports);
}

void RecentReportsMenu::clear()
{
    setReports({});
}

void RecentReportsMenu::setReports(QStringList reports)
{
    // An unchanged list, such as an empty one cleared again, costs neither a write nor a rebuild.
    if (reports == m_reports)
        return;
    m_reports = std::move(reports);
    ViewerSettings stored;
    stored.recentReports = m_reports;
    stored.writeRecent();
    rebuild();
}

void RecentReportsMenu::rebuild()
{
    m_menu->clear();
    for (const QString& path : std::as_const(m_reports)) {
        // A menu text reads "&" as the mark of an access key; doubled it
        // shows as itself.
        QString text = path;
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = m_menu->addAction(text);
        entry->setObjectName(QStringLiteral("FileRecentEntry"));
        // The data and the signal carry the path without the doubling: "a&b.txt" has the menu text
        // "a&&b.txt" but is chosen as "a&b.txt".
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] { emit chosen(path); });
    }
    m_menu->addSeparator();
    QAction* clearAction = m_menu->addAction(tr("Clear Menu"));
    clearAction->setObjectName(QStringLiteral("FileRecentClear"));
    clearAction->setEnabled(!m_reports.isEmpty());
    connect(clearAction, &QAction::triggered, this, &RecentReportsMenu::clear);
}

} // namespace karvel
