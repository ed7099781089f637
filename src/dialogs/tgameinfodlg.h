#pragma once
// The game information window.

#include "model/reportoptions.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace karvel {

class ReportSession;

/// A modal window with the current report's header values (game name, race,
/// turn) and its 28 option switches as check boxes. The boxes have no effect
/// of their own: the user may tick them, and each opening sets them again
/// from the report.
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
    void buildControls();

    ReportSession* m_session = nullptr;

    QLabel* GameName = nullptr;
    QLabel* TurnNum = nullptr;
    QLineEdit* RaceName = nullptr;
    QLineEdit* Password = nullptr;
    /// The check boxes indexed by their flag.
    std::array<QCheckBox*, OptionFlagCount> m_boxes{};
};

} // namespace karvel
