#pragma once
// The base of the windows that show the current report.

#include <QDialog>

namespace karvel {

class ReportSession;
struct Report;

/// A window over the report session. FormActivate rebuilds its contents
/// from the current report; it runs each time the window becomes the active
/// window, and at once when a new report becomes current while the window
/// is visible, so no window goes on showing an earlier report. An error it
/// raises goes to the error box.
class InfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit InfoWindow(ReportSession* session, QWidget* parent = nullptr);

    /// Rebuilds the window's contents from the current report.
    virtual void FormActivate() = 0;

protected:
    const Report& report() const;
    const ReportSession& session() const { return *m_session; }
    bool event(QEvent* event) override;

private:
    ReportSession* m_session = nullptr;
};

} // namespace karvel
