#pragma once
// The game information window.

#include "core/model/reportoptions.h"

#include "dialogs/infowindow.h"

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
class TGameInfoDlg : public InfoWindow {
    Q_OBJECT
public:
    explicit TGameInfoDlg(ReportSession* session, QWidget* parent = nullptr);

    /// Rebuilds the window's contents from the current report; runs each
    /// time the window becomes the active window.
    void FormActivate() override;

private:
    void buildControls();

    QLabel* GameName = nullptr;
    QLabel* TurnNum = nullptr;
    QLineEdit* RaceName = nullptr;
    QLineEdit* Password = nullptr;
    /// The check boxes indexed by their flag.
    std::array<QCheckBox*, OptionFlagCount> m_boxes{};
};

} // namespace karvel
