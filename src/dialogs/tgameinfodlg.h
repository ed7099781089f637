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

    /// Runs each time the window becomes the active window (each time it is
    /// opened): shows the current report's header values and sets every
    /// box from its switch, over what the user ticked.
    void FormActivate() override;

protected:
    /// For another report, while the window is open: shows it.
    void refresh(Changes changes) override;

private:
    void buildControls();
    void showHeader();

    QLabel* GameName = nullptr;
    QLabel* TurnNum = nullptr;
    QLineEdit* RaceName = nullptr;
    QLineEdit* Password = nullptr;
    /// The check boxes indexed by their flag.
    std::array<QCheckBox*, OptionFlagCount> m_boxes{};
};

} // namespace karvel
