#pragma once

#include <QDialog>

namespace karvel {

class ReportSession;

/// (contract; the dialogs' author fills in the controls)
class TGameInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGameInfoDlg(ReportSession* session, QWidget* parent = nullptr);

    /// Rebuilds the window's contents from the current report; runs each
    /// time the window becomes the active window.
    void FormActivate();

protected:
    bool event(QEvent* event) override;

private:
    ReportSession* m_session = nullptr;
};

} // namespace karvel
