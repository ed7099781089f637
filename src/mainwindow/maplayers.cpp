#include "mainwindow/maplayers.h"

#include "dialogs/trelationsdlg.h"
#include "session/gamedata.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/maparea.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

namespace karvel {

MapLayers::MapLayers(QMainWindow* window, QMenu* reportsMenu, QMenu* viewMenu, ReportSession* session, MapArea* map)
    : QObject(window)
    , m_window(window)
    , m_session(session)
    , m_map(map)
    , m_viewMenu(viewMenu)
    , m_data(new GameData(session, this))
{
    reportsMenu->addSeparator()->setObjectName(QStringLiteral("N8"));
    ReportsRelations = reportsMenu->addAction(QStringLiteral("&Relations..."));
    ReportsRelations->setObjectName(QStringLiteral("ReportsRelations"));
    ReportsRelations->setEnabled(false);
    connect(ReportsRelations, &QAction::triggered, this, &MapLayers::ReportsRelationsClick);
    connect(m_session, &ReportSession::reportChanged, this,
            [this] { ReportsRelations->setEnabled(m_session->hasReport()); });
    connect(m_data, &GameData::problem, this,
            [this](const QString& message) { m_window->statusBar()->showMessage(message); });
}

MapLayers::~MapLayers() = default;

void MapLayers::ReportsRelationsClick()
{
    Guard(m_window, [this] {
        if (!m_relations)
            m_relations = new TRelationsDlg(m_session, m_data, m_window);
        if (!m_relations->isVisible())
            m_relations->show();
        m_relations->raise();
        m_relations->activateWindow();
    });
}

} // namespace karvel
