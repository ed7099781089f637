#include "dialogs/infowindow.h"

#include "widgets/errorbox.h"
#include "widgets/reportsession.h"

#include <QEvent>

namespace karvel {

InfoWindow::InfoWindow(ReportSession* session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    connect(m_session, &ReportSession::reportChanged, this, [this] {
        if (isVisible())
            Guard(this, [this] { FormActivate(); });
    });
}

const Report& InfoWindow::report() const
{
    return m_session->report();
}

bool InfoWindow::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Guard(this, [this] { FormActivate(); });
    return handled;
}

} // namespace karvel
